#pragma once
// The bookkeeping the physics world keeps about the scene: one record per collider and per body
// ever seen, and one simulation object per collision object in the simulated world.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::PhysicsDetail {

// A summary of an object's transform chain: any change of a transform on the chain, or of the
// chain itself (re-parenting), changes the key. Versions only grow, so their sum does too.
struct ChainKey {
  uint64_t versions = 0;
  uint64_t links = 0;
  bool operator==(const ChainKey&) const = default;
};

// The collider values a simulation shape was built from.
struct ShapeParams {
  Collider::Shape shape = Collider::Shape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  float radius = 0.0f;
  bool trigger = false;
  bool sensor = false;  // a trigger kept out of the simulation
  bool smoothTop = false;
  uint64_t version = 0;
  bool operator==(const ShapeParams&) const = default;
};

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

struct ColliderRecord {
  Collider* collider = nullptr;
  ShapeParams params;       // as last built into the world
  int owner = -1;           // index of the body it belongs to; -1: static
  uint64_t ownerEpoch = 0;  // the ownership epoch `owner` was resolved in
  ChainKey key;             // static: the whole chain; on a body: the chain below the body's object
  int sim = -1;             // the simulation object holding it; -1: not in the world
  bool live = false;        // enabled and active in the hierarchy at the last sync
  bool seen = false;        // `placement` holds a value read at a sync
  uint64_t placement = 0;   // the object's world placement version at the last sync
  const GameObject* blocker = nullptr;  // while waiting out of the world: an object on its chain
                                        // that is off
  uint64_t waitPlacement = 0;           // ... and the placement version when that was found
  bool listed = false;                  // looked at by the next sync
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  int sim = -1;
  ChainKey key;            // the body object's chain after the last sync or write-back
  glm::vec3 scale{1.0f};   // world scale the shapes were built with
  bool kinematic = false;  // as built into the simulation
  bool live = false;
  bool moved = false;           // code moved it (or its parents) since the last write-back
  std::vector<int> solids;      // this sync's solid colliders (collider indices, id order)
  bool membersChanged = false;  // a member's shape or placement changed this sync
  bool listed = false;          // looked at by the next sync
};

// One collision object of the simulated world.
struct SimObject {
  enum class Kind : uint8_t { Body, Static, Follower };
  Kind kind = Kind::Static;
  int body = -1;               // the body record (Body and Follower)
  std::vector<int> colliders;  // Body: compound child i holds colliders[i]; else exactly one
  bool compound = false;
  int layer = 0;
  uint64_t filterEpoch = 0;  // the layer table version its filter was made with
  bool inWorld = false;      // added to the simulated world (see ColliderRegistry::Enter)
  btTransform offset = btTransform::getIdentity();  // Follower: pose in its body's frame
  glm::vec3 scale{1.0f};  // Static: the world scale its shape was made with
  // Declared so that the object goes first, then the compound, then its children.
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // compound children
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> object;

  // The collider a contact point's shape index refers to.
  int ColliderAt(int index) const {
    if (colliders.empty()) return -1;
    if (compound && index >= 0 && index < static_cast<int>(colliders.size()))
      return colliders[index];
    return colliders[0];
  }
};

// A sensor as the last sync found it: its collider, its pose in its body's frame (in the world
// when it has no body; for a sensor keeping the world's axes, only the shift from its body's
// origin along the world's axes) and its size in world units.
struct SensorRecord {
  int collider = -1;
  int owner = -1;  // body record; -1: static
  bool worldAxes = false;
  btTransform offset = btTransform::getIdentity();
  bool sphere = false;
  glm::vec3 half{0.0f};  // box
  float radius = 0.0f;   // sphere
};

// Flags kept in a collision object's third user index so the pair filter can skip pairs that can
// never produce a response or an event.
enum RoleBits : int { kRoleDynamic = 1, kRoleKinematic = 2, kRoleTrigger = 4 };

}  // namespace Engine::PhysicsDetail
