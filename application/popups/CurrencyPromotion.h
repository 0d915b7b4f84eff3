#pragma once
// The popup that hands over a coin amount: a white flash, the coin growing in with the amount,
// the shine and the glow; the coins are granted 0.5 s after it appears, and it closes itself
// after 2 s.
#include <cstdint>
#include <string>

#include "framework/app/Popup.h"

namespace Engine {
class AudioSource;
}
namespace Corvel::Entities {
class Text;
}

namespace Corvel::Application::Popups {

class CurrencyPromotion : public Popup {
 public:
  struct Audio {
    Engine::AudioSource* action = nullptr;  // the chime of the grant
  };

  static constexpr double kGrantDelay = 0.5;
  static constexpr double kShownFor = 2.0;

  std::string ClassName() const override { return "CurrencyPromotion"; }

  bool CustomShow() override;
  bool CustomHide() override;
  using Corvel::Popups::Popup::Show;
  // Shows the popup for `amount` coins.
  virtual void Show(int32_t amount);

  Corvel::Entities::Text* text = nullptr;  // the amount, "^1"
  Node* currency = nullptr;                // the coin picture
  Node* background = nullptr;
  Node* decoration1 = nullptr;  // the turning shine
  Node* decoration2 = nullptr;  // the glow
  Audio audio;
  int32_t value = 0;
};

}  // namespace Corvel::Application::Popups
