#include "framework/Pool.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Node.h"

namespace Corvel {
namespace {

// Every node of a never-woken element, root first, in the order its wake-up would reach them.
void PrepareTree(const Engine::GameObject& object) {
  for (Engine::Behaviour* b : object.behaviours())
    if (auto* node = dynamic_cast<Node*>(b)) node->Prepare();
  for (const Engine::GameObject* child : object.children()) PrepareTree(*child);
}

}  // namespace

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

void Pool::CreateElement() { MakeElement(false); }

void Pool::Warm(int32_t count) {
  warmed = count;
  if (count > static_cast<int32_t>(elements.capacity())) elements.reserve(count);
  // Elements made before (a template looked at while the scene is built) and not woken yet are
  // readied as the new ones are.
  for (Node* node : elements)
    if (!node->gameObject()->awake()) PrepareTree(*node->gameObject());
  while (parameters.capacity < count)
    if (!MakeElement(true)) break;
}

bool Pool::MakeElement(bool idle) {
  Engine::Scene* scene = gameObject() ? gameObject()->scene() : Engine::Scene::Current();
  Engine::GameObject* copy = nullptr;
  if (!idle) {
    copy = scene->Instantiate(reference);
  } else if (reference) {
    // Switched off before anything wakes it: it joins the ticks and the physics world the first
    // time Create hands it out, as an element made at that moment would.
    copy = reference.build(*scene);
    if (copy) copy->SetActive(false);
  }
  Node* node = copy ? copy->GetComponent<Node>() : nullptr;
  if (!node) {
    Engine::Log::Error("pool '" + reference.name + "': its prefab has no node on its root");
    return false;
  }
  if (idle) PrepareTree(*copy);
  elements.push_back(node);
  node->states.pool = true;
  node->poolIndex = parameters.capacity;
  node->pool = this;
  parameters.capacity += 1;
  return true;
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
