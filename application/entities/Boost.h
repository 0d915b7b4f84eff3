#pragma once
// A speed pad tagged "BOOST". Every ball that rolls over it (not a bot's vision box) gets a fresh
// boost; the player's crossing also plays the boost sound, each quickly repeated one a little
// higher. The pad stays on the track.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class Boost : public Element {
 public:
  // Pitch added for each boost the player takes in quick succession.
  static constexpr double kPitchStep = 0.15;

  std::string ClassName() const override { return "Boost"; }

  void OnTriggerEnterWithBall(Collider* collider, Ball* ball) override;
  void OnTriggerEnterWithCharacter(Collider* collider, Ball* ball) override;

 private:
  void Take(Collider* collider, Ball* ball);
};

}  // namespace Corvel::Application::Entities
