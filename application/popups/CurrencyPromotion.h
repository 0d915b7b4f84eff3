#pragma once
// The popup that announces a coin amount won from the calendar.
#include <cstdint>
#include <string>

#include "framework/app/Popup.h"

namespace Corvel::Application::Popups {

class CurrencyPromotion : public Popup {
 public:
  std::string ClassName() const override { return "CurrencyPromotion"; }

  using Corvel::Popups::Popup::Show;
  // Remembers the amount, then shows the popup.
  void Show(int32_t amount);

  int32_t value = 0;
};

}  // namespace Corvel::Application::Popups
