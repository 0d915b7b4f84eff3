#pragma once
// The seven-day calendar of coin rewards (50, 100, 150, 200, 300, 500, 1000): one reward per
// calendar day (local midnight to midnight, so a player who comes back at the same hour, or a
// little earlier, every day gets it every day). It is offered at start-up when today's reward has
// not been claimed yet (never at the very first launch), and the menu's calendar button opens it
// at any time. Claiming the day after the last claimed one moves the player one day on; a day
// with no claim in between starts the week again at day 1, and the day after day 7 is day 1.
//
// Only a claim books the day (the coins, the day reached and its date, in one save): a calendar
// closed with its close button, by back, or by quitting the game leaves today's reward waiting.
// The player claims by pressing today's day (or the claim button); the calendar then plays the
// reward animation and closes by itself. It also closes when today runs out.
//
// The panel slides in from the right with an elastic swing and leaves upwards while fading; the
// game is back in the menu as soon as the panel starts to leave, and a tap then already reaches
// the menu.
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

  static constexpr const char* kTime = "promotion.time";    // when the last day was claimed
  static constexpr const char* kIndex = "promotion.index";  // the last day claimed (1 to 7)
  static constexpr const char* kCvDay = "promotion.cvDay";  // start of today (local midnight)
  static constexpr const char* kAniPlay = "aniPlay";
  static constexpr int32_t kDays = 7;
  static constexpr double kRewardTime = 1.5;  // the reward animation before the calendar closes

  // The coins of day `day` (1 to 7); 0 for any other number.
  static int32_t Reward(int32_t day);
  // The calendar day of a time on the Times::Now scale (days since 1970-01-01, local).
  static int32_t DayOf(int32_t time);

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
  // Due: today's reward has not been claimed (the last claim was on an earlier calendar day).
  virtual bool State();
  // Presses today's day, if it can still be claimed.
  void OnClick();
  // Books the claim of today's day: its coins, the day reached and the time, saved together.
  // False (nothing booked) when today cannot be claimed.
  bool Claim();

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
  // While the panel leaves, taps go to what lies below.
  void LetPointerThrough(bool through);

  bool claimable_ = false;
  bool closing_ = false;
};

}  // namespace Corvel::Application::Screens
