#pragma once
// The coin-gift popup: a rewarded video for coins.
#include <cstdint>
#include <string>

#include "framework/app/Popup.h"

namespace Corvel::Application::Popups {

class CurrencyPresent : public Popup {
 public:
  std::string ClassName() const override { return "CurrencyPresent"; }

  using Corvel::Popups::Popup::Show;
  // Remembers the gift type, then shows the popup.
  void Show(int32_t giftType);
  virtual void OnAction();
  virtual void OnClose();

  int32_t type = 0;
};

}  // namespace Corvel::Application::Popups
