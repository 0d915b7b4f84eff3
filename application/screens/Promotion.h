#pragma once
// The seven-day promotion calendar.
#include <cstdint>
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Promotion : public Screen {
 public:
  static constexpr const char* kTime = "promotion.time";
  static constexpr const char* kIndex = "promotion.index";

  std::string ClassName() const override { return "Promotion"; }

  // Due when more than 24 hours have passed since the stored "promotion.time".
  virtual bool State();
  // Today's day number (0 to 6).
  virtual int32_t GetIndex();
  virtual void OnClick();
  virtual void OnComplete();
  // Closes the calendar and goes on to where the game was heading.
  virtual void OnClose();
};

}  // namespace Corvel::Application::Screens
