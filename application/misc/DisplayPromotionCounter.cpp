/*
 * Counts down to one day after the time stored under the calendar's kCvDay key. The key is read
 * again on each tick, so a new day start moves the end without a reset.
 */
#include "application/misc/DisplayPromotionCounter.h"

#include "application/screens/Promotion.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Misc {

int32_t DisplayPromotionCounter::GetTime() const {
  return Storage::GetInt(Screens::Promotion::kCvDay) + Times::Days(1);
}

void DisplayPromotionCounter::Tick() {
  Entity::Tick();
  const int32_t end = GetTime();
  const int32_t left = end - Times::Now();
  // The label is rewritten only when the second it shows changes.
  if (text && (left != shown_ || !shownOnce_)) {
    shown_ = left;
    // Forces the first write even when left equals the initial 0 of shown_.
    shownOnce_ = true;
    text->SetData(std::vector<std::string>{Times::Decorate(Times::HoursLeft(end)),
                                           Times::Decorate(Times::MinutesLeft(end)),
                                           Times::Decorate(Times::SecondsLeft(end))});
  }
  // Kept apart from the label's check, so the calendar closes even without a text.
  if (left <= 0 && calendar_) calendar_->OnClose();
}

}  // namespace Corvel::Application::Misc
