#pragma once
// Turns the simulation's contact manifolds into enter / stay / exit events.
//
// After each step a pair of colliders touches when one of its manifold points, measured again at
// the poses after the step (a sphere by its surface point facing the other side, so sliding and
// rolling balls keep touching), lies closer than kTouchDistance (resting contacts hover within a
// few millionths of zero, so zero would flicker, and lingering or predictive points farther out
// would fire too early). The sensors' pairs (see SensorQuery) join them. The touching pairs are
// keyed by the colliders' stable ids, de-duplicated (a compound gives a manifold per child) and
// sorted; the sorted set is compared with the previous step's: new pairs enter, kept pairs stay,
// missing pairs exit. Events go out in that sorted order, the lower id's side first.
//
// A pair with a trigger is a trigger pair, reported when one side is not static; any other pair
// is a collision pair, reported when one side is dynamic. Each side's event reaches the enabled
// behaviours of active objects: the collider's own object, then its body's object when that is a
// different one. Colliders that left the world are forgotten without exit events.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/internal/ColliderRegistry.h"

namespace Engine::PhysicsDetail {

class ContactTracker {
 public:
  static constexpr btScalar kTouchDistance = 0.01f;

  enum class Kind : uint8_t { Collision, Trigger };
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Pair {
    uint32_t a = 0, b = 0;  // collider ids, a < b
    Kind kind = Kind::Collision;
    // NOLINTNEXTLINE(modernize-use-nullptr): a false alarm on a defaulted comparison
    auto operator<=>(const Pair&) const = default;
  };

  // Drops every pair involving one of these colliders, without events.
  void Forget(const std::vector<uint32_t>& ids);
  // Reads the touching pairs of the step just taken, adds `sensed` (the sensors' pairs) and
  // delivers the events.
  void Update(btCollisionDispatcher& dispatcher, const ColliderRegistry& registry,
              const std::vector<Pair>& sensed = {});

  const std::vector<Pair>& touching() const { return previous_; }

 private:
  void Collect(btCollisionDispatcher& dispatcher, const ColliderRegistry& registry,
               const std::vector<Pair>& sensed);
  void Deliver(const Pair& p, Phase phase, const ColliderRegistry& registry) const;

  std::vector<Pair> previous_, current_;
  struct Event {
    Pair pair;
    Phase phase;
  };
  std::vector<Event> events_;
  std::vector<uint32_t> forget_;
};

}  // namespace Engine::PhysicsDetail
