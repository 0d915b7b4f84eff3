/*
 * Appends a camera object's enabled effects that report themselves active, in component order; the
 * caller's list is not cleared first.
 */
#include "engine/render/PostEffect.h"

#include "engine/scene/GameObject.h"

namespace Engine {

void PostEffect::CollectActive(const GameObject& cameraObject, std::vector<PostEffect*>& out) {
  if (!cameraObject.activeInHierarchy()) return;
  for (const auto& c : cameraObject.components()) {
    auto* e = dynamic_cast<PostEffect*>(c.get());
    if (e && e->enabled() && e->Active()) out.push_back(e);
  }
}

}  // namespace Engine
