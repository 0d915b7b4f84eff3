#pragma once
// The sensors' test after each step. For every live sensor, a bounds search of the broadphase
// finds the simulated objects near it; an object counts when its layer and the sensor's meet
// (both ways, as the simulation pairs objects), it is not part of the sensor's own body and the
// pair is not static against static. Each of its live colliders is then held against the
// sensor's box or sphere at the poses after the step, and every one that touches it makes a
// trigger pair for the contact tracker, which reports them with the simulation's own pairs.
#include <vector>

#include "engine/physics/internal/BulletContext.h"
#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/ContactTracker.h"

namespace Engine::PhysicsDetail {

class SensorQuery {
 public:
  // Replaces `out` with the touching pairs of every sensor, in no particular order.
  void Collect(BulletContext& ctx, const ColliderRegistry& registry,
               std::vector<ContactTracker::Pair>& out);

 private:
  std::vector<const btCollisionObject*> candidates_;  // reused between sensors
};

}  // namespace Engine::PhysicsDetail
