#include "framework/Motion.h"

#include "engine/tween/Ease.h"
#include "framework/audio/AudioSwitch.h"

namespace Corvel {
namespace {
// An on/off switch stored as the others are: 1 is "motion off", that is less motion.
AudioSwitch g_switch("states.motion");
}  // namespace

bool Motion::Less() { return g_switch.Get() == 1; }

bool Motion::Change() {
  g_switch.Toggle();
  Apply();
  return Less();
}

void Motion::Apply() { Engine::SetCalmCurves(Less()); }

void Motion::Reload() {
  g_switch.Reload();
  Apply();
}

}  // namespace Corvel
