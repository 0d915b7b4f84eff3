#pragma once
// Keeps the simulated world in line with the scene.
//
// Discovery: objects are never deleted while a scene lives and components are only ever added,
// so each sync reads only the components attached since the last one (the scene's attachment
// log). Every Collider gets a stable id in the order a walk over the scene's objects (and each
// object's components) would find it.
//
// Before each step, every collider and body that was live at the last sync, and every one the
// scene's log of switches (Scene::switched) says may have come back, is checked against its
// object (a pooled element waiting out of the world costs nothing until its object is switched
// on again): enabled and
// active in the hierarchy, the nearest body above it (re-resolved when a body appears or the
// parent chain changes), its shape values and a key of its transform chain. From that:
// - a static collider (no body above) is its own static object; moved by code (its chain key
//   changed) it is placed again, rescaled or changed it is rebuilt;
// - a body's solid colliders form its shape (compound when there are several or they are
//   offset); a change of membership, shape or offset rebuilds the body, keeping its motion;
// - a trigger under a body is a follower, placed at the body's pose every step;
// - a kinematic body without solid colliders stays out of the simulated world (it meets
//   nothing); its triggers and sensors ride the pose code gives it;
// - a sensor (a trigger marked so) stays out of the simulation: the sync only notes where it
//   sits relative to its body and how big it is, for the sensor test after the step;
// - a body moved by code is teleported with its velocities kept, and Rigidbody changes are
//   copied in;
// - a collider or body that stops being live leaves the world silently; its ids are reported so
//   the contact tracker can forget their pairs.
// An object taken out of the world (rebuilt for a new size or place, or its object gone
// inactive) keeps its storage: the next time its collider or body needs one it is made again in
// it, with the same world operations in the same order as a new one, so nothing is allocated
// and no run changes.
// After each step the dynamic bodies' poses and velocities are written back.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/internal/BulletContext.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace Engine {
class Scene;
class GameObject;
}  // namespace Engine

namespace Engine::PhysicsDetail {

class ColliderRegistry {
 public:
  explicit ColliderRegistry(BulletContext& ctx);
  ~ColliderRegistry();
  ColliderRegistry(const ColliderRegistry&) = delete;
  ColliderRegistry& operator=(const ColliderRegistry&) = delete;

  // Brings the world in line with the scene; appends the ids of colliders that left it.
  void Sync(const Scene& scene, std::vector<uint32_t>& left);
  // After a step: poses and velocities back into the scene, followers and bounds refreshed.
  void WriteBack();

  const SimObject* SimOf(const btCollisionObject& o) const;
  // The simulated object in `slot` (nullptr for an empty or negative slot).
  const SimObject* SimAt(int slot) const {
    return slot >= 0 && slot < static_cast<int>(sims_.size()) ? sims_[slot].get() : nullptr;
  }
  const ColliderRecord& record(int collider) const { return colliders_[collider]; }
  Motion MotionOf(const ColliderRecord& c) const;
  // The object of the body a collider belongs to (nullptr for a static collider).
  GameObject* BodyObjectOf(const ColliderRecord& c) const;
  // How many collision objects are in the world.
  size_t objectCount() const { return sims_.size() - freeSlots_.size(); }
  // The live sensors of the last sync, in id order.
  const std::vector<SensorRecord>& sensors() const { return sensors_; }
  // Where a sensor is now: its body's simulated pose with its offset (false: no body to ride).
  bool SensorPose(const SensorRecord& s, btTransform& pose) const;

 private:
  struct Walk {
    ChainKey key;
    bool active = true;
  };
  static Walk WalkChain(const GameObject* from, const GameObject* stop);

  void Discover(const Scene& scene);
  // Lists for this sync the records the switches since the last one may have brought back.
  void ReadSwitches(const Scene& scene);
  void Wake(const GameObject& o);
  void WakeCollider(int ci);
  void WakeBody(int bi);
  // The listed records of this sync, in index order: those live at the last sync and the woken.
  static void Merge(std::vector<int>& live, std::vector<int>& woken, std::vector<int>& scratch);
  int ResolveOwner(const GameObject* from) const;
  void SyncCollider(int ci, std::vector<uint32_t>& left);
  void SyncStatic(int ci, bool rebuild, bool moved);
  void SyncBody(int bi);
  void BuildFollower(int ci);
  void AddSensor(int ci);
  // Puts every follower at its body's pose; `refreshBounds` also updates its broadphase bounds.
  void PlaceFollowers(bool refreshBounds);
  void Refilter();
  int LayerOf(const SimObject& s) const;

  // Puts an object into the simulated world (unless it has nothing to simulate) or takes it out.
  void Enter(SimObject& s);
  void Leave(SimObject& s);
  int Insert(std::unique_ptr<SimObject> s, int body);
  void Destroy(int slot);
  static void Keep(std::vector<std::unique_ptr<SimObject>>& kept, int index, size_t count,
                   std::unique_ptr<SimObject> s);
  static std::unique_ptr<SimObject> AsleepStorage();
  static std::unique_ptr<SimObject> TakeKept(std::vector<std::unique_ptr<SimObject>>& kept,
                                             int index);

  BulletContext& ctx_;
  struct Found {
    size_t serial;       // the object's place in the scene's creation order
    size_t order;        // the component's place in the attachment log
    Collider* collider;  // one of the two is set
    Rigidbody* body;
  };
  size_t read_ = 0;  // attachment log entries looked at
  std::vector<Found> fresh_;
  std::vector<ColliderRecord> colliders_;
  std::vector<BodyRecord> bodies_;
  std::unordered_map<const GameObject*, int> bodyOf_;
  uint64_t ownerEpoch_ = 1;
  std::vector<std::unique_ptr<SimObject>> sims_;
  std::vector<int> freeSlots_;
  std::vector<int> pendingFollowers_;
  std::vector<SensorRecord> sensors_;
  // Storage of objects out of the world, by collider index (statics and followers) and by body.
  std::vector<std::unique_ptr<SimObject>> keptColliders_;
  std::vector<std::unique_ptr<SimObject>> keptBodies_;
  std::vector<Collider*> members_;  // scratch list of a body's solid colliders
  // The records a sync looks at: live at the last one (index order), and those woken since
  // (each record is on one of the two lists at most, see the records' `listed`).
  std::vector<int> liveColliders_;
  std::vector<int> wokenColliders_;
  std::vector<int> liveBodies_;
  std::vector<int> wokenBodies_;
  std::vector<int> merged_;
  std::vector<const GameObject*> walk_;     // scratch stack of a switched subtree
  std::vector<const GameObject*> holders_;  // the objects with a collider or body, sorted
  uint64_t switchesRead_ = 0;
};

}  // namespace Engine::PhysicsDetail
