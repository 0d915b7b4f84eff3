#pragma once
// The overlay with the coin counter and the coin-flight animations.
#include <cstdint>
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Task : public Screen {
 public:
  std::string ClassName() const override { return "Task"; }

  // The coin-reward animation for `num` coins.
  virtual void AddCoinAni(int32_t num);

  int32_t pendingCoins = 0;  // coins announced by AddCoinAni, not yet animated
};

}  // namespace Corvel::Application::Screens
