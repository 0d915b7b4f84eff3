#pragma once
// The overlay with the coin counter. AddCoinAni plays the coin-reward animation (the animator's
// "aniPlay" flag) and grants the coins 1.5 s later, with the coin sound; every call waits on its
// own, so two quick calls grant both amounts.
#include <cstdint>
#include <string>

namespace Engine {
class Animator;
class AudioSource;
}  // namespace Engine

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Task : public Screen {
 public:
  struct Texts {};

  static constexpr const char* kAniPlay = "aniPlay";
  static constexpr double kGrantDelay = 1.5;

  std::string ClassName() const override { return "Task"; }

  virtual void OnMenu() {}
  virtual void OnGame() {}
  virtual void OnRevive() {}
  virtual void OnFinish() {}
  // The coin-reward animation for `num` coins.
  virtual void AddCoinAni(int32_t num);

  Texts texts;
  Engine::Animator* ani = nullptr;
  Engine::AudioSource* coinSound = nullptr;

  int32_t pendingCoins = 0;  // coins announced by AddCoinAni and not granted yet
};

}  // namespace Corvel::Application::Screens
