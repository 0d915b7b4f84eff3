#pragma once
// The whole game in this process, played by the built-in player from a first launch, with the
// desktop native side (its videos and their overlay) and a hook after every frame, so a test can
// look at the scene as the player sees it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/scene/GameScene.h"
#include "apps/rollway/Autoplay.h"
#include "engine/app/Runner.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/AdsManager.h"
#include "platform/I18NManager.h"
#include "platform/NativeClass.h"
#include "platform/desktop/DesktopNative.h"

namespace Scenarios {

class PlayedGame {
 public:
  PlayedGame(const std::string& language, uint64_t seed) {
    Engine::Prefs::Instance().OpenInMemory();
    Engine::Resources::OverrideLanguage(language);
    Corvel::Platform::I18NManager::Reset();
    Corvel::Platform::AdsManager::Reset();
    Engine::Clock::Fix(1.8e9);
    Engine::Random::Seed(seed);
    scene.MakeCurrent();
    scene.screenWidth = 540;
    scene.screenHeight = 960;
    controller = Corvel::Application::SceneData::BuildGameScene(scene);
    native = std::make_unique<Corvel::Platform::Desktop::DesktopNative>(scene);
    Corvel::Platform::NativeClass::Install(native.get());
    player = std::make_unique<Rollway::Autoplay>(scene, *controller);
  }
  ~PlayedGame() {
    Corvel::Platform::NativeClass::Install(nullptr);
    Corvel::Platform::AdsManager::Reset();
    Engine::Resources::OverrideLanguage("");
    Corvel::Platform::I18NManager::Reset();
    Engine::Clock::Release();
    Engine::Prefs::Instance().OpenInMemory();
  }

  // Plays `frames` frames at 60 a second; `afterFrame` sees each one, and returning false ends
  // the play early.
  void Play(int64_t frames, const std::function<bool(int64_t)>& afterFrame) {
    bool stop = false;
    Engine::FrameHooks hooks;
    hooks.beforeFrame = [this](int64_t frame) { player->BeforeFrame(frame); };
    hooks.afterFrame = [&](int64_t frame) { stop = !afterFrame(frame); };
    hooks.quit = [&stop] { return stop; };
    Engine::HeadlessDriver(60, frames).Run(scene, hooks);
  }

  Engine::Scene scene;
  Corvel::Application::Controller* controller = nullptr;
  std::unique_ptr<Corvel::Platform::Desktop::DesktopNative> native;
  std::unique_ptr<Rollway::Autoplay> player;
};

}  // namespace Scenarios
