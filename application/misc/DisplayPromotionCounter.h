#pragma once
// The calendar's countdown: the hours, minutes and seconds left in today's promotion day (which
// starts when the calendar moves on to a new day), refreshed every frame. When the day is over
// the calendar closes.
#include <cstdint>
#include <string>

#include "application/Entity.h"

namespace Corvel::Entities {
class Text;
}

namespace Corvel::Application::Screens {
class Promotion;
}

namespace Corvel::Application::Misc {

class DisplayPromotionCounter : public Entity {
 public:
  std::string ClassName() const override {
    return "Corvel.Application.Misc.DisplayPromotionCounter";
  }

  // `calendar`: the calendar closed when the day is over.
  explicit DisplayPromotionCounter(Screens::Promotion* calendar = nullptr) : calendar_(calendar) {}

  void Tick() override;
  // The end of today's promotion day, in seconds on the clock of Times::Now.
  int32_t GetTime() const;

  Corvel::Entities::Text* text = nullptr;  // template with ^1, ^2, ^3: hours, minutes, seconds

 private:
  Screens::Promotion* calendar_;
  int32_t shown_ = 0;
  bool shownOnce_ = false;
};

}  // namespace Corvel::Application::Misc
