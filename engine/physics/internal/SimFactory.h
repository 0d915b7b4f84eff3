#pragma once
// Makes the simulation objects: a static collider on its own, a body with its solid colliders
// (one shape, or a compound of child shapes at their offsets from the body), and a follower (a
// trigger carried by a body, kept as a separate kinematic trigger object that is placed at the
// body's pose every step, because a trigger inside the body's compound would push things).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/internal/PhysicsRecords.h"

namespace Engine::PhysicsDetail {

// Each Make takes, optionally, the storage of an object taken out of the world earlier (`kept`):
// its shape and collision object are then constructed anew where they are, so nothing is
// allocated and the result cannot be told from a new one.
class SimFactory {
 public:
  static std::unique_ptr<SimObject> MakeStatic(const Collider& c,
                                               std::unique_ptr<SimObject> kept = nullptr);
  // `members` are the body's solid colliders; none gives a body that touches nothing.
  static std::unique_ptr<SimObject> MakeBody(const Rigidbody& rb,
                                             const std::vector<Collider*>& members,
                                             const btTransform& pose,
                                             std::unique_ptr<SimObject> kept = nullptr);
  // `bodyPose` is where the simulation has the body now; the offset is read from the transforms.
  static std::unique_ptr<SimObject> MakeFollower(const Collider& c, const GameObject& bodyObject,
                                                 const btTransform& bodyPose,
                                                 std::unique_ptr<SimObject> kept = nullptr);

  // Whether a body sim was made with no collider (it is added so that it meets nothing).
  static bool Empty(const SimObject& s) {
    return s.kind == SimObject::Kind::Body && s.colliders.empty();
  }

 private:
  // A new collision object for `s.shape`, in the kept one's storage when there is one.
  static void ObjectOf(SimObject& s);
};

}  // namespace Engine::PhysicsDetail
