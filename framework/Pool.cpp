#include "framework/Pool.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Node.h"

namespace Corvel {

Node* Pool::Create() {
  parameters.index += 1;
  parameters.count += 1;
  if (parameters.index >= parameters.capacity) {
    CreateElement();
    if (parameters.index >= parameters.capacity) {
      // The prefab made no node: undo the booking rather than hand out garbage.
      parameters.index -= 1;
      parameters.count -= 1;
      return nullptr;
    }
  }
  return elements[parameters.index]->Create(true);
}

void Pool::CreateElement() {
  Engine::Scene* scene = gameObject() ? gameObject()->scene() : Engine::Scene::Current();
  Engine::GameObject* copy = scene->Instantiate(reference);
  Node* node = copy ? copy->GetComponent<Node>() : nullptr;
  if (!node) {
    Engine::Log::Error("pool '" + reference.name + "': its prefab has no node on its root");
    return;
  }
  elements.push_back(node);
  node->states.pool = true;
  node->poolIndex = parameters.capacity;
  node->pool = this;
  parameters.capacity += 1;
}

void Pool::Destroy(int32_t i) {
  if (parameters.index < 0) return;
  Swap(i, parameters.index);
  elements[i]->poolIndex = i;
  elements[parameters.index]->poolIndex = parameters.index;
  parameters.count -= 1;
  parameters.index -= 1;
}

Node* Pool::Element(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(elements.size())) return nullptr;
  return elements[index];
}

void Pool::Clear() {
  for (Node* node : elements) {
    if (!node->states.create) continue;
    node->states.pool = false;
    node->Destroy(false);
    node->states.pool = true;
    parameters.index -= 1;
  }
  parameters.count = 0;
}

void Pool::Swap(int32_t a, int32_t b) { std::swap(elements[a], elements[b]); }

}  // namespace Corvel
