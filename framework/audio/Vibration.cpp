/*
 * Gates vibration requests behind a persistent switch and an installable motor, both shared by the
 * whole program.
 */
#include "framework/audio/Vibration.h"

#include <utility>

#include "framework/audio/AudioSwitch.h"

namespace Corvel {
namespace {
AudioSwitch g_switch("states.vibration");
Vibration::Motor g_motor;
}  // namespace

Vibration::State Vibration::GetState() { return static_cast<State>(g_switch.Get()); }

Vibration::State Vibration::ChangeState() { return static_cast<State>(g_switch.Toggle()); }

void Vibration::Vibrate(Style style) {
  // The motor is tested first: calling an empty std::function throws, and without one the switch
  // is not even read.
  if (g_motor && style != Style::NONE && GetState() == State::ENABLE) g_motor(style);
}

bool Vibration::Support() { return static_cast<bool>(g_motor); }

void Vibration::InstallMotor(Motor motor) { g_motor = std::move(motor); }

void Vibration::Reload() { g_switch.Reload(); }

}  // namespace Corvel
