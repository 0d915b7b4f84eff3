#pragma once
// The phone's vibration motor as the game sees it. This build drives no motor: a request has no
// effect and the device reports no vibration support.
#include "framework/audio/Vibration.h"

namespace Corvel::Platform {

class Vibration {
 public:
  using Style = Corvel::Vibration::Style;

  static void Vibrate(Style style);
  static bool Support();
};

}  // namespace Corvel::Platform
