// The whole game scene drawn for real through SDL's offscreen driver: a window and renderer of
// the given size, fresh progress in memory, a fixed seed and clock, and the scene built and
// started. Pixel tests of the game derive from it and add their own frames and probes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "application/Controller.h"
#include "application/scene/GameScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/gl/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "platform/I18NManager.h"

class DrawnGame : public ::testing::Test {
 protected:
  // Opens the window and builds the game; call it first in SetUp, then
  // ASSERT_FALSE(HasFatalFailure()).
  void OpenGame(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Gl::WindowOptions options;
    options.width = width;
    options.height = height;
    std::string error;
    window = Engine::Gl::Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Engine::Gl::FrameRenderer>();
    ASSERT_TRUE(renderer->Init(error)) << error;
    Engine::Prefs::Instance().OpenInMemory();
    Engine::Random::Seed(5);
    Engine::Clock::Fix(1.7e9);
    Corvel::Platform::I18NManager::Reset();
    scene.screenWidth = width;
    scene.screenHeight = height;
    c = Corvel::Application::SceneData::BuildGameScene(scene);
    scene.Start();
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
    Engine::Clock::Release();
    Engine::Prefs::Instance().OpenInMemory();
  }

  std::unique_ptr<Engine::Gl::Window> window;
  std::unique_ptr<Engine::Gl::FrameRenderer> renderer;
  Engine::Scene scene;
  Corvel::Application::Controller* c = nullptr;
};
