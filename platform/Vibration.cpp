/*
 * Accepts any vibration style without effect and reports no support.
 */
#include "platform/Vibration.h"

namespace Corvel::Platform {

void Vibration::Vibrate(Style) {}

bool Vibration::Support() { return false; }

}  // namespace Corvel::Platform
