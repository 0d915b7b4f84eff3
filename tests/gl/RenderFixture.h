#pragma once
// A scene rendered for real through SDL's offscreen driver: a window and a FrameRenderer made
// once per test, a scene with a render system and a main camera at the game's height looking
// down +z, and pixel reads of the finished frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/FrameRenderer.h"
#include "engine/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine::Gl::Testing {

inline constexpr int kWidth = 90;
inline constexpr int kHeight = 160;

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    window = Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<FrameRenderer>();
    ASSERT_TRUE(renderer->Init(error)) << error;
    scene.screenWidth = kWidth;
    scene.screenHeight = kHeight;
    render = scene.AddSystem<RenderSystem>(scene);
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.2f, 0.4f, 0.8f, 1.0f};
    camera->farClip = 260.0f;
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  MeshRenderer* AddMesh(const std::string& name, MeshPtr mesh, glm::vec3 position, glm::vec3 scale,
                        glm::vec4 color) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>(std::move(mesh));
    r->material.color = color;
    return r;
  }

  // Runs one frame (so visibility is up to date) and draws it.
  void Draw() {
    if (!scene.started()) scene.Start();
    scene.Frame(1.0 / 60.0);
    renderer->Render(scene, {kWidth, kHeight});
    pixels = renderer->ReadPixels(size);
  }

 public:
  // The colour at (x, y) with y counted from the bottom, channels 0..1.
  glm::vec3 Pixel(int x, int y) const {
    const size_t row = static_cast<size_t>(size.y - 1 - y);
    const uint8_t* p = &pixels[(row * size.x + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }

 protected:
  std::unique_ptr<Window> window;
  std::unique_ptr<FrameRenderer> renderer;
  Scene scene;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
  glm::ivec2 size{0};
};

// Colours match within a little more than one 8-bit step per channel.
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = 2.5f / 255.0f) {
  const glm::vec3 d = glm::abs(actual - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace Engine::Gl::Testing
