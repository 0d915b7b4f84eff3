/*
 * Makes small pieces for the scene's builders: a child object carrying a pool, a lookup of the
 * controller's environment that accepts a null controller, and a physics body filled from tuning
 * values.
 */
#include "application/scene/PrefabKit.h"

#include <utility>

#include "application/Controller.h"
#include "application/content/Content.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {

Pool* AddPool(Engine::Scene& scene, Engine::GameObject* holder, Engine::Prefab prefab) {
  // The name is read here, before the prefab is moved into the pool. WarmPools matches pools by
  // this object name, so changing it breaks the counts that name it.
  Engine::GameObject* o = scene.CreateObject(prefab.name, holder);
  return o->AddComponent<Pool>(std::move(prefab));
}

Environment* World(const Controller* controller) {
  return controller ? controller->environment : nullptr;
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
