/*
 * Draws one speed per creation and subtracts it from z each tick: at speed 0.5, z goes 5, 4.5, 4.
 */
#include "application/entities/Dust.h"

#include "framework/Helpers.h"
#include "framework/Math.h"

namespace Corvel::Application::Entities {

using namespace Corvel::Helpers;

void Dust::OnCreate() {
  Element::OnCreate();
  speed = Corvel::Math::Random(speedMin, speedMax);
}

void Dust::Tick() {
  Element::Tick();
  if (!states.create) return;
  SetPositionZ(this, GetPositionZ(this) - speed);
}

}  // namespace Corvel::Application::Entities
