#pragma once
// A spinning coin tagged "COIN". The player's ball picks it up (+1 coin, stored at once, the
// pick-up sound, an expanding fade-out where it was). While the player flies, a coin it passes
// within 0.8 along z jumps 20 ahead of the ball and counts +1 on its own; touching it afterwards
// removes it without counting it again. Each coin counts once. Bots do not take coins.
#include <string>

#include "application/entities/Element.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application::Entities {

class Coin : public Element {
 public:
  static constexpr float kMagnetReach = 0.8f;   // |coin z - player z| that starts the magnet
  static constexpr double kMagnetAhead = 20.0;  // where the coin jumps to, ahead of the player
  static constexpr double kMagnetTime = 0.1;    // seconds of the jump
  // A coin the ball has left this far behind is missed: it shrinks away in kMissedTime, so it
  // never sweeps huge through the foreground as the camera, following the ball, passes over it.
  static constexpr float kMissedBehind = 1.5f;
  static constexpr double kMissedTime = 0.15;
  static constexpr double kFadeTime = 0.5;   // seconds of the destruction effect
  static constexpr double kFadeScale = 5.0;  // final scale of the destruction effect

  std::string ClassName() const override { return "Coin"; }

  void OnCreate() override;
  void OnDestroy() override;
  void Tick() override;
  void OnTriggerEnterWithCharacter(Collider* collider, Ball* ball) override;

  Engine::AudioSource* collision = nullptr;  // the pick-up sound
  bool inMagnet = false;                     // drawn towards the flying player's ball
  bool isDied = false;                       // destroyed since its creation
  bool counted = false;                      // already added to the player's coins
  bool missed = false;                       // left behind by the ball, shrinking away

 private:
  // +1 coin, stored, and the pick-up sound.
  void Collect();
};

}  // namespace Corvel::Application::Entities
