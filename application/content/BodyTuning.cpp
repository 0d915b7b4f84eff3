/*
 * Reads the rolling body shared by both ball loaders; problems carry the caller's path, such as
 * /body/mass.
 */
#include "application/content/BodyTuning.h"

#include "application/content/Content.h"

namespace Corvel::Application::SceneData {

BodyTuning LoadBody(const ContentReader& body) {
  BodyTuning t{};
  // Unlike the other four, mass may not be 0.
  t.mass = body.Float("mass", 0.01f, 100);
  t.friction = body.Float("friction", 0, 2);
  t.rollingFriction = body.Float("rollingFriction", 0, 1);
  t.angularDrag = body.Float("angularDrag", 0, 10);
  t.restitution = body.Float("restitution", 0, 1);
  return t;
}

}  // namespace Corvel::Application::SceneData
