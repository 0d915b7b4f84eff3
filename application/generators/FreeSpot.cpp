#include "application/generators/FreeSpot.h"

#include <vector>

#include "application/Controller.h"
#include "application/scene/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Generators {

bool IsFreeSpot(Controller* controller, const glm::vec3& center, const glm::vec3& halfExtents) {
  Engine::Scene* scene = controller && controller->gameObject() ? controller->gameObject()->scene()
                                                                : Engine::Scene::Current();
  auto* world = scene ? scene->GetSystem<Engine::PhysicsWorld>() : nullptr;
  if (!world) return true;
  // Shapes laid since the last physics step (by this frame's earlier passes) must count too.
  world->SyncTransforms(*scene);
  static std::vector<Engine::Collider*> hits;  // reused: the test runs many times per run
  world->OverlapBox(center, halfExtents, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                    Layers::Mask(Layers::kShape), hits);
  return hits.empty();
}

}  // namespace Corvel::Application::Generators
