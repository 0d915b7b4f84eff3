/*
 * Sets up both directions of native traffic for the tests that include it. A call on `AdsManager`
 * goes out through `NativeClass` to the desktop side, whose observer appends it to `calls`; a
 * message goes back through `Deliver` to the receiver in the scene. `SetUp` starts the scene last,
 * so a derived fixture adds its own objects before calling it.
 */
#pragma once
// A scene with the message receiver and the desktop native side installed, recording every
// native call; AdsManager and Services start fresh for each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "platform/AdsManager.h"
#include "platform/NativeClass.h"
#include "platform/OcMessage.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopNative.h"

namespace Corvel::Platform::Testing {

struct NativeCall {
  std::string method;
  std::vector<std::string> args;
  bool operator==(const NativeCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const NativeCall& call) {
  out << call.method << "(";
  for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", \"" : "\"") << call.args[i] << "\"";
  return out << ")";
}

class NativeFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    AdsManager::Reset();
    Services::Reset();
    receiver = OcMessage::Build(scene, [this] { ++giftsOpened; });
    native = std::make_unique<Desktop::DesktopNative>(scene);
    native->SetObserver([this](const std::string& method, const std::vector<std::string>& args) {
      calls.push_back({method, args});
    });
    NativeClass::Install(native.get());
    scene.Start();
  }

  void TearDown() override {
    // `NativeClass` holds a plain pointer, so it is cleared while `native` still exists.
    NativeClass::Install(nullptr);
    AdsManager::Reset();
    Services::Reset();
  }

  void RunSeconds(double seconds) {
    // Adding a half rounds to the nearest frame: 0.25 seconds is 15 frames even if the division
    // comes out a hair below 15.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
  }

  AdsManager& Ads() { return AdsManager::Instance(); }

  Engine::Scene scene;
  OcMessage* receiver = nullptr;
  // Declared after `scene`, so it is destroyed before the scene it was built on.
  std::unique_ptr<Desktop::DesktopNative> native;
  std::vector<NativeCall> calls;
  int giftsOpened = 0;
};

}  // namespace Corvel::Platform::Testing
