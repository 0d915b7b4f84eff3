#pragma once
// A post of the distance sign of an endless run. The player's ball touching it gets a gift: the
// gift burst, then either a free fly (30 %) or 5 coins a moment later; the post is then removed.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "application/entities/Element.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application::Entities {

class MileSign : public Element {
 public:
  static constexpr double kFlyChance = 30.0;  // percent
  static constexpr int kGiftCoins = 5;

  // `giveCoins`: grants the gift's coins (with their animation to the counter).
  explicit MileSign(std::function<void(int32_t)> giveCoins = {})
      : giveCoins_(std::move(giveCoins)) {}

  std::string ClassName() const override { return "MileSign"; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnTriggerEnterWithCharacter(Collider* collider, Ball* ball) override;

  Engine::AudioSource* collision = nullptr;  // the gift sound
  bool inMagnet = false;
  bool isDied = false;

 private:
  std::function<void(int32_t)> giveCoins_;
};

}  // namespace Corvel::Application::Entities
