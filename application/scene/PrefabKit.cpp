/*
 * Shared steps for building prefabs: one hangs a pool on its own child object, the other two carry
 * a ball's physics values from content to a rigid body. LoadBody checks the ranges, so
 * AddRollingBody copies the values as they are.
 */
#include "application/scene/PrefabKit.h"

#include <utility>

#include "application/scene/Content.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {

Pool* AddPool(Engine::Scene& scene, Engine::GameObject* holder, Engine::Prefab prefab) {
  // The name is read before the prefab is moved away below; WarmPools finds the pool by it.
  Engine::GameObject* o = scene.CreateObject(prefab.name, holder);
  return o->AddComponent<Pool>(std::move(prefab));
}

BodyTuning LoadBody(const ContentReader& body) {
  BodyTuning t{};
  // Mass alone may not be 0.
  t.mass = body.Float("mass", 0.01f, 100);
  t.friction = body.Float("friction", 0, 2);
  t.rollingFriction = body.Float("rollingFriction", 0, 1);
  t.angularDrag = body.Float("angularDrag", 0, 10);
  t.restitution = body.Float("restitution", 0, 1);
  return t;
}

Engine::Rigidbody* AddRollingBody(Engine::GameObject* object, const BodyTuning& t) {
  auto* body = object->AddComponent<Engine::Rigidbody>();
  body->SetMass(t.mass);
  body->friction = t.friction;
  body->rollingFriction = t.rollingFriction;
  body->angularDrag = t.angularDrag;
  body->restitution = t.restitution;
  body->continuousCollision = true;
  return body;
}

}  // namespace Corvel::Application::SceneData
