#pragma once
// The seven-day calendar of coin rewards (50, 100, 150, 200, 300, 500, 1000). It is offered at
// start-up when more than a day has passed since the last visit: a visit within two days moves
// the player one day on, a longer absence starts the week again at day 1, and the visit after day
// 7 offers day 1. The player claims today's reward by pressing today's day (or the claim button);
// the calendar then plays the reward animation and closes by itself. It also closes, without a
// reward, from its close button or when the time left in today's promotion day runs out.
//
// The panel slides in from the right with an elastic swing and leaves upwards while fading; the
// game is back in the menu as soon as the panel starts to leave.
#include <array>
#include <cstdint>
#include <string>

#include "framework/app/Screen.h"

namespace Engine {
class Animator;
}
namespace Corvel::Entities {
class Button;
}
namespace Corvel::Application::Misc {
class DisplayPromotionElement;
class DisplayPromotionCounter;
}  // namespace Corvel::Application::Misc

namespace Corvel::Application::Screens {

class Promotion : public Screen {
 public:
  struct Texts {};
  struct Buttons {
    Corvel::Entities::Button* claim = nullptr;  // presses today's day
    Corvel::Entities::Button* close = nullptr;  // leaves without a reward
  };

  static constexpr const char* kTime = "promotion.time";    // the last visit
  static constexpr const char* kIndex = "promotion.index";  // the day offered at the last visit
  static constexpr const char* kCvDay = "promotion.cvDay";  // start of the current promotion day
  static constexpr const char* kAniPlay = "aniPlay";
  static constexpr int32_t kDays = 7;
  static constexpr double kRewardTime = 1.5;  // the reward animation before the calendar closes

  // The coins of day `day` (1 to 7); 0 for any other number.
  static int32_t Reward(int32_t day);

  std::string ClassName() const override { return "Promotion"; }

  bool CustomShow() override;
  bool CustomHide() override;
  // The day arithmetic: moves the calendar on when a new day is due, then creates the days.
  void OnShow() override;
  // Runs the pending action at once, then takes the days down.
  void OnHide() override;
  // Today's day was claimed: the reward animation, then the calendar closes.
  virtual void OnComplete();
  // Closes the calendar (claim, close button, countdown over); once per showing.
  virtual void OnClose();
  // Today's day number, 1 to 7 (0 before the calendar was first shown).
  virtual int32_t GetIndex();
  // Due: more than 24 hours have passed since the last visit.
  virtual bool State();
  // Presses today's day, if it can still be claimed.
  void OnClick();

  // Today's day can be claimed in this showing: it was offered as a new day.
  bool Claimable() const { return claimable_; }

  Texts texts;
  Buttons buttons;
  Node* background = nullptr;  // the panel that slides in and out
  std::array<Misc::DisplayPromotionElement*, kDays> elements{};
  Misc::DisplayPromotionCounter* countdown = nullptr;
  Node* tomorrow = nullptr;  // shown instead of the claim button once today is claimed
  int32_t index = 0;
  Engine::Animator* ani = nullptr;

 private:
  // The canvas' width and height in canvas units, where the panel starts and leaves.
  float SlideWidth();
  float SlideHeight();

  bool claimable_ = false;
  bool closing_ = false;
};

}  // namespace Corvel::Application::Screens
