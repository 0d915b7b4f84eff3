#pragma once
// The whole game scene with the screens laid out from content, run headless in the menu, and a
// native side that records every analytics event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/entities/Character.h"
#include "application/scene/GameScene.h"
#include "application/scene/ScreenPrefabs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Storage.h"
#include "platform/AdsManager.h"
#include "platform/I18NManager.h"
#include "platform/NativeClass.h"
#include "platform/NativeSide.h"
#include "tests/application/GameFixture.h"

namespace Corvel::Application::Testing {

class RecordingNative : public Platform::NativeSide {
 public:
  bool CallStatic(const std::string&, const std::string& method,
                  const std::vector<std::string>& args) override {
    calls.push_back(args.empty() ? method : method + ":" + Join(args));
    return false;
  }
  static std::string Join(const std::vector<std::string>& args) {
    std::string s;
    for (size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + args[i];
    return s;
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
  std::vector<std::string> calls;
};

class ScreensFixture : public GameFixture {
 protected:
  ScreensFixture() : GameFixture(11) {}
  void SetUp() override {
    GameFixture::SetUp();
    Platform::AdsManager::Reset();
    Platform::I18NManager::Reset();
    Platform::NativeClass::Install(&native);
    c = SceneData::BuildGameScene(scene);
    scene.Start();
    Run(0.05);
    ASSERT_EQ(c->state, Controller::State::MENU);
    // Past the guided first run, so races run at full speed without the fly lesson.
    Storage::SetInt(Counter::kTutorial, 2);
    c->ChangeState(Controller::State::MENU, 0);
    Run(0.05);
  }
  void TearDown() override {
    scene.time().timeScale = 1.0;
    Platform::NativeClass::Install(nullptr);
    Platform::AdsManager::Reset();
    GameFixture::TearDown();
  }
  // Runs whole frames of 1/60 s for about `seconds` of real time.
  void Run(double seconds) { RunFrames(scene, int64_t(seconds * 60.0 + 0.5)); }
  bool Active(const std::string& path) const {
    const Engine::GameObject* o = scene.Find(path);
    return o && o->activeInHierarchy();
  }
  // Starts a race and waits until the race display is in.
  void StartRace() {
    c->ChangeState(Controller::State::GAME, 0);
    Run(1.5);
  }

  RecordingNative native;
  Engine::Scene scene;
  Controller* c = nullptr;
};

}  // namespace Corvel::Application::Testing
