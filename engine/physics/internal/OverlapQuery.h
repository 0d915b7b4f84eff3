#pragma once
// The box overlap query: a broadphase bounds test finds the candidates, then every live
// collider of a candidate on a layer of the mask gets an exact box/box or box/sphere test
// against its simulated pose (as of the last sync or step). Triggers are included.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/internal/BulletContext.h"
#include "engine/physics/internal/ColliderRegistry.h"

namespace Engine::PhysicsDetail {

class OverlapQuery {
 public:
  // Appends the hits to `out` in id order.
  void Box(BulletContext& ctx, const ColliderRegistry& registry, const glm::vec3& center,
           const glm::vec3& halfExtents, const glm::quat& rotation, uint32_t layerMask,
           std::vector<Collider*>& out);
  // Appends those of `among` that Box would find for this box, in their order: the same
  // broadphase bounds (read from each collider's own entry, no tree search) and exact test.
  static void Among(const ColliderRegistry& registry, const std::vector<Collider*>& among,
                    const glm::vec3& center, const glm::vec3& halfExtents,
                    const glm::quat& rotation, std::vector<Collider*>& out);

 private:
  std::vector<const btCollisionObject*> candidates_;  // reused between queries
};

}  // namespace Engine::PhysicsDetail
