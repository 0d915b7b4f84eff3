/*
 * Builds the three kinds of simulation object along one path: Fresh resets or allocates the
 * record, a shape is made, ObjectOf constructs the rigid body around it, and pose, flags and layer
 * follow. The order matters, because the rigid body takes its shape pointer at construction, and
 * constructing it anew wipes flags and pose set earlier. The record owns the shape, the child
 * shapes and the object. The body index and collider list are left unset for the caller.
 */
#include "engine/physics/internal/SimFactory.h"

#include <new>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ShapeFactory.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {
constexpr float kEmptyBodyRadius = 0.5f;

void SetPose(btRigidBody& o, const btTransform& pose) {
  // A new rigid body has its interpolation pose set apart from its world pose, so both are written
  // to keep them from disagreeing.
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
}

// A kept object's storage with every value as a new one has it; its shape and collision object
// stay for the caller to make again.
std::unique_ptr<SimObject> Fresh(std::unique_ptr<SimObject> kept) {
  if (!kept) return std::make_unique<SimObject>();
  SimObject& s = *kept;
  s.body = -1;
  s.colliders.clear();
  s.compound = false;
  s.layer = 0;
  s.filterEpoch = 0;
  s.offset = btTransform::getIdentity();
  s.scale = glm::vec3(1.0f);
  // A kept compound still points at these child shapes without owning them, so it must be replaced
  // before it is used again; each Make function does so.
  s.parts.clear();
  return kept;
}

// The shape of collider `c`, made again in place when the kept one is of its kind.
void ShapeOf(SimObject& s, const Collider& c, const glm::vec3& scale) {
  if (s.shape && ShapeFactory::Remake(*s.shape, c, scale)) return;
  // This frees any kept shape of another kind while the kept object still points at it, so
  // ObjectOf has to run next.
  s.shape = ShapeFactory::Make(c, scale);
}

}  // namespace

void SimFactory::ObjectOf(SimObject& s) {
  // With mass 0 Bullet flags the object as static, which MakeFollower has to undo.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get(), btVector3(0, 0, 0));
  if (!s.object) {
    s.object = std::make_unique<btRigidBody>(info);
    return;
  }
  // Constructed anew where it is: no state of its earlier life is left.
  btRigidBody* o = s.object.get();
  // The address stays the same, so the object must already be out of the world, or the world would
  // go on using a body that has been reset.
  o->~btRigidBody();
  new (o) btRigidBody(info);
}

std::unique_ptr<SimObject> SimFactory::MakeStatic(const Collider& c,
                                                  std::unique_ptr<SimObject> kept) {
  auto s = Fresh(std::move(kept));
  s->kind = SimObject::Kind::Static;
  s->scale = ShapeFactory::WorldScale(*c.gameObject());
  ShapeOf(*s, c, s->scale);
  ObjectOf(*s);
  btRigidBody& o = *s->object;
  SetPose(o, ShapeFactory::WorldPose(c));
  int flags = o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Bullet calls the contact-added hook only when one of the two objects has this flag; the mark
  // on the shape then tells the hook which box to smooth.
  if (c.smoothTop) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  o.setCollisionFlags(flags);
  o.setFriction(c.friction);
  o.setRestitution(c.restitution);
  o.setUserIndex2(-1);
  o.setUserIndex3(c.isTrigger ? kRoleTrigger : 0);
  s->layer = c.gameObject()->layer();
  return s;
}

std::unique_ptr<SimObject> SimFactory::MakeBody(const Rigidbody& rb,
                                                const std::vector<Collider*>& members,
                                                const btTransform& pose,
                                                std::unique_ptr<SimObject> kept) {
  // Read before Fresh, which takes over the pointer and clears the flag.
  const bool keptCompound = kept && kept->compound;
  auto s = Fresh(std::move(kept));
  s->kind = SimObject::Kind::Body;
  const GameObject* owner = rb.gameObject();
  bool smooth = false;
  // The callback flag belongs to the whole object, so one smoothed member is enough to set it.
  for (const Collider* c : members) smooth = smooth || c->smoothTop;

  // A lone collider can serve as the body's shape only if it sits on the body's own object with no
  // centre offset, because the shape's frame is then the body's frame. Otherwise a compound
  // carries the offset, even for a single member.
  if (members.empty()) {
    s->shape = std::make_unique<btSphereShape>(kEmptyBodyRadius);
  } else if (members.size() == 1 && members[0]->gameObject() == owner &&
             members[0]->center == glm::vec3(0.0f)) {
    // A compound cannot be remade as a plain box or sphere, so it is dropped and ShapeOf builds a
    // new shape.
    if (keptCompound) s->shape.reset();
    ShapeOf(*s, *members[0], ShapeFactory::WorldScale(*owner));
  } else {
    // Child offsets come from the transforms, so they are measured against the body's
    // transform pose rather than the simulated one.
    const btTransform bodyInverse = ShapeFactory::BodyPose(*owner).inverse();
    auto compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false);
    for (const Collider* c : members) {
      // The compound stores only raw pointers, so parts keeps the children alive.
      s->parts.push_back(ShapeFactory::Make(*c, ShapeFactory::WorldScale(*c->gameObject())));
      // With no rotation, a body at x = 10 and a collider at x = 12 give a child offset of 2.
      compound->addChildShape(bodyInverse * ShapeFactory::WorldPose(*c), s->parts.back().get());
    }
    s->shape = std::move(compound);
    s->compound = true;
  }
  ObjectOf(*s);
  btRigidBody& o = *s->object;
  SetPose(o, pose);
  if (smooth)
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  s->layer = owner->layer();
  return s;
}

std::unique_ptr<SimObject> SimFactory::MakeFollower(const Collider& c, const GameObject& bodyObject,
                                                    const btTransform& bodyPose,
                                                    std::unique_ptr<SimObject> kept) {
  auto s = Fresh(std::move(kept));
  s->kind = SimObject::Kind::Follower;
  ShapeOf(*s, c, ShapeFactory::WorldScale(*c.gameObject()));
  ObjectOf(*s);
  btRigidBody& o = *s->object;
  // The offset is measured between transforms and then applied to the simulated pose. With
  // transforms at x = 10 and 11 and the body simulated at 10.3, the follower starts at 11.3.
  s->offset = ShapeFactory::BodyPose(bodyObject).inverse() * ShapeFactory::WorldPose(c);
  SetPose(o, bodyPose * s->offset);
  o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                      btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // A follower is moved by being placed, not by forces, so it must not fall asleep.
  o.forceActivationState(DISABLE_DEACTIVATION);
  o.setUserIndex3(kRoleTrigger | kRoleKinematic);
  s->layer = c.gameObject()->layer();
  return s;
}

}  // namespace Engine::PhysicsDetail
