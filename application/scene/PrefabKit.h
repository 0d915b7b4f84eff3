#pragma once
// Small builders the scene prefabs share: an element tied to the controller, a pool on its own
// child object, and the rolling body of a ball read from its content file.
#include <utility>

#include "application/content/BodyTuning.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace Corvel {
class Pool;
}

namespace Engine {
class Rigidbody;
}

namespace Corvel::Application {
class Controller;
class Environment;
}  // namespace Corvel::Application

namespace Corvel::Application::SceneData {

class ContentReader;

// Adds the element T to `object` and ties it to the controller.
template <typename T, typename... Args>
T* AddElement(Engine::GameObject* object, Controller* controller, Args&&... args) {
  T* e = object->AddComponent<T>(std::forward<Args>(args)...);
  e->controller = controller;
  return e;
}

// The environment whose world colour the track's pieces take, or none.
Environment* World(const Controller* controller);

// A child of `holder` named after the prefab, carrying a pool of it.
Pool* AddPool(Engine::Scene& scene, Engine::GameObject* holder, Engine::Prefab prefab);

// Adds a rigid body with that tuning and continuous collision (a fast ball must not pass
// through a thin obstacle between two physics steps).
Engine::Rigidbody* AddRollingBody(Engine::GameObject* object, const BodyTuning& t);

}  // namespace Corvel::Application::SceneData
