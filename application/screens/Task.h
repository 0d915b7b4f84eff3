#pragma once
// The overlay with the coin counter. AddCoinAni plays the coin-reward animation (the animator's
// "aniPlay" flag) and grants the coins 1.5 s later, with the coin sound; every call waits on its
// own, so two quick calls grant both amounts. Every coin taken on the track makes the counter
// bump and a sparkle flash over its coin (CoinTaken).
#include <cstdint>
#include <string>

namespace Engine {
class Animator;
class AudioSource;
}  // namespace Engine

#include "framework/app/Screen.h"

namespace Corvel::Application {
class Counter;
}

namespace Corvel::Application::Screens {

class Task : public Screen {
 public:
  struct Texts {};

  // `counter`: where the coins granted by the overlay go.
  explicit Task(Counter* counter = nullptr) : counter_(counter) {}

  static constexpr const char* kAniPlay = "aniPlay";
  static constexpr double kGrantDelay = 1.5;

  std::string ClassName() const override { return "Task"; }

  virtual void OnMenu() {}
  virtual void OnGame() {}
  virtual void OnRevive() {}
  virtual void OnFinish() {}
  // The coin-reward animation for `num` coins.
  virtual void AddCoinAni(int32_t num);
  // A coin was taken on the track: the counter bumps and sparkles.
  void CoinTaken();

  Texts texts;
  Engine::Animator* ani = nullptr;
  Engine::AudioSource* coinSound = nullptr;
  Node* coins = nullptr;    // the counter group that bumps
  Node* sparkle = nullptr;  // the sparkle over its coin
  // The bump's peak scale and time, the sparkle's largest scale and time (content/ui.json).
  double bumpScale = 1.25, bumpTime = 0.2, sparkleScale = 1.8, sparkleTime = 0.35;

  int32_t pendingCoins = 0;  // coins announced by AddCoinAni and not granted yet

 private:
  Counter* counter_;
};

}  // namespace Corvel::Application::Screens
