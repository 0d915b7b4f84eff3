/*
 * Keeps the vibration setting in a switch of its own; changing it uses the plain toggle, so no
 * audio source is paused or resumed.
 */
#include "framework/audio/Vibration.h"

#include "framework/audio/AudioSwitch.h"

namespace Corvel {
namespace {
AudioSwitch g_switch("states.vibration");
}

Vibration::State Vibration::GetState() { return static_cast<State>(g_switch.Get()); }

Vibration::State Vibration::ChangeState() { return static_cast<State>(g_switch.Toggle()); }

void Vibration::Vibrate(Style) {}

bool Vibration::Support() { return false; }

void Vibration::Reload() { g_switch.Reload(); }

}  // namespace Corvel
