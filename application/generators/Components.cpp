/*
 * Holds the z cursor and the look-ahead test shared by the generator components; a derived Create
 * moves the cursor on until State turns false.
 */
#include "application/generators/Components.h"

#include "application/Controller.h"
#include "application/generators/Generator.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Generators {

void Components::Reset() { position = 0.0; }

void Components::Create() {}

bool Components::State() {
  // Without a generator nothing is laid.
  if (!controller || !controller->generator) return false;
  return Within(static_cast<double>(controller->generator->distance));
}

double Components::LookAhead() const {
  return controller && controller->generator ? double(controller->generator->distance) : 0.0;
}

double Components::CameraZ() const {
  if (!controller || !controller->cameras.main || !controller->cameras.main->gameObject())
    return 0.0;
  return static_cast<double>(controller->cameras.main->transform().position().z);
}

bool Components::Within(double lookAhead) const {
  // The limit is inclusive: with the camera at 40 and a look-ahead of 150, z 190 still lays.
  return active && position - CameraZ() <= lookAhead;
}

}  // namespace Corvel::Application::Generators
