#pragma once
// The scene's rigid-body world. Add it to a scene with `scene.AddSystem<PhysicsWorld>()`; it then
// runs once per fixed step, right after every behaviour's PhysicsTick:
//   1. sync: find colliders and bodies added since the last step, drop those whose object went
//      inactive (or whose collider was disabled) without exit events, take in what code changed
//      (Rigidbody values, forces, transforms moved by code: bodies are teleported with their
//      velocities kept, static colliders are placed again);
//   2. one simulation step of the fixed step's length, gravity -9.81 on y;
//   3. the dynamic bodies' poses and velocities go back to their transforms and Rigidbody;
//   4. contact and trigger events of the step (enter, stay, exit) reach the behaviours on the
//      collider's object and on its body's object, in an order fixed by the colliders' ids.
//
// Colliders on an object with a Rigidbody, or below it without another body in between, form
// that body; colliders with no body above them are static. Triggers carried by a body move with
// it. Layers are GameObject::layer() (0..31); every pair of layers meets unless turned off.
//
// Surfaces in contact average their friction and restitution. Bodies with
// Rigidbody::continuousCollision sweep their motion each step so that fast balls do not pass
// through thin walls (triggers are not swept: make them deeper than a step's travel plus the
// ball's size). The same scene built the same way gives bit-identical results.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace Engine {

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kGravity = -9.81f;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnFixedStep(Scene& scene, double step) override;

  // Whether objects on layers a and b collide and report contacts (symmetric; default: all do).
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Every collider touching or inside the box (centre, half extents, rotation) whose object's
  // layer is in `layerMask` (bit n = layer n), triggers included, in id order; `out` is cleared
  // first. Inactive objects and disabled colliders are never returned. The query sees the world
  // as of the last sync: colliders added or moved by code since then are seen after the next
  // step, or after SyncTransforms.
  void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                  uint32_t layerMask, std::vector<Collider*>& out);
  // The colliders of `among` that touch the box, tested as OverlapBox tests them, in their
  // order; `out` is cleared first. For many small boxes inside one region: one OverlapBox of the
  // region (a little larger) finds the candidates, then each box is tested against them only,
  // with the same answers as its own OverlapBox and no broadphase search.
  void OverlapBoxAmong(const std::vector<Collider*>& among, const glm::vec3& center,
                       const glm::vec3& halfExtents, const glm::quat& rotation,
                       std::vector<Collider*>& out);
  // Runs the sync of step 1 now, without stepping, so queries see the scene as it is.
  void SyncTransforms(Scene& scene);

  // Steps the simulated world alone, as it stands, `steps` times of `step` seconds: no sync with
  // the scene, no write-back, no events, nothing but the physics library's own step with the
  // same bodies (benchmarks compare the whole frame against it). The scene is out of step after.
  void StepAlone(double step, int steps);

  // How many collision objects are in the world (for tools and tests).
  size_t objectCount() const;
  // How many steps have been taken.
  uint64_t stepCount() const { return steps_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  uint64_t steps_ = 0;
};

}  // namespace Engine
