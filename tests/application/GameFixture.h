#pragma once
// The set-up the game's tests share: fresh saved progress in memory, the random generator seeded,
// and the clock fixed at a known local time (unless a test keeps the real one). All of it is put
// back afterwards, so no test sees another's progress or clock. Derived fixtures call
// GameFixture::SetUp first and build their scene after it.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/Runner.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"

namespace Corvel::Application::Testing {

class GameFixture : public ::testing::Test {
 protected:
  static constexpr double kClock = 1.7e9;  // local epoch seconds of the fixed clock

  explicit GameFixture(uint64_t seed, bool fixClock = true) : seed_(seed), fixClock_(fixClock) {}

  void SetUp() override {
    Engine::Prefs::Instance().OpenInMemory();
    Engine::Random::Seed(seed_);
    if (fixClock_) Engine::Clock::Fix(kClock);
  }
  void TearDown() override {
    if (fixClock_) Engine::Clock::Release();
    Engine::Prefs::Instance().OpenInMemory();
  }

  // Runs `frames` whole frames of 1/60 s headless, as the game's own loop does.
  static void RunFrames(Engine::Scene& scene, int64_t frames) {
    Engine::HeadlessDriver driver(60, frames);
    driver.Run(scene, {});
  }

 private:
  uint64_t seed_;
  bool fixClock_;
};

}  // namespace Corvel::Application::Testing
