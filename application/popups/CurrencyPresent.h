#pragma once
// The coin-gift popup. Showing it grants 50 coins at once, with a white flash, a burst of flying
// coins, a turning shine and a glow behind the gift. In its first form it then offers a rewarded
// video for 50 more coins (the video button rises in after 1.5 s) and stays until closed (the
// close button answers from 2.6 s on) or a video is watched; in its second form it closes itself
// after 2 s.
#include <cstdint>
#include <string>

#include "framework/app/Popup.h"

namespace Engine {
class AudioSource;
}
namespace Corvel::Entities {
class Button;
class Text;
}  // namespace Corvel::Entities

namespace Corvel::Application::Popups {

class CurrencyPresent : public Popup {
 public:
  enum class Type : int32_t { NONE = 0, FIRST = 1, SECOND = 2 };
  struct Buttons {
    Corvel::Entities::Button* action = nullptr;  // watch a video
    Corvel::Entities::Button* close = nullptr;
  };
  struct Texts {
    Corvel::Entities::Text* currency = nullptr;  // the amount, "^1"
  };
  struct Audio {
    Engine::AudioSource* action = nullptr;  // the gift's chime
  };

  static constexpr int32_t kGift = 50;       // coins granted on showing
  static constexpr int32_t kVideoGift = 50;  // coins for a watched video
  static constexpr int kBurst = 100;         // coins flying in the burst

  std::string ClassName() const override { return "CurrencyPresent"; }

  bool CustomShow() override;
  bool CustomHide() override;
  void OnHide() override;
  using Corvel::Popups::Popup::Show;
  // Shows the popup in the given form (0 none, 1 first, 2 second).
  virtual void Show(int32_t giftType);
  void Show(Type giftType) { Show(static_cast<int32_t>(giftType)); }
  // The video offer.
  virtual void OnAction();
  virtual void OnClose();

  Buttons buttons;
  Texts texts;
  Node* background = nullptr;   // the full-screen backdrop; the burst's coins fly on it
  Node* decoration1 = nullptr;  // the turning shine
  Node* decoration2 = nullptr;  // the glow and the gift
  Audio audio;
  Type type = Type::NONE;

 private:
  void Burst();
  // Gives every coin of the burst still flying back to its pool.
  void ReturnCoins();
  void ShowButtons();

  bool videoPending_ = false;  // a video was asked for and has not answered yet
};

}  // namespace Corvel::Application::Popups
