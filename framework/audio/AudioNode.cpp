#include "framework/audio/AudioNode.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace Corvel {

void AudioNode::OnStart() {
  Node::OnStart();
  Engine::GameObject* object = gameObject();
  Engine::GameObject* parent = object->parent();
  if (!parent) return;
  object->SetParent(nullptr);
  // We may be waking inside the parent's walk over its children; leaving the list shifts the
  // siblings after us, and the walk would step over the next one. Wake them now instead (objects
  // already awake, or inactive ones, are left as they are).
  const std::vector<Engine::GameObject*> siblings = parent->children();
  for (Engine::GameObject* sibling : siblings) sibling->Awaken();
}

}  // namespace Corvel
