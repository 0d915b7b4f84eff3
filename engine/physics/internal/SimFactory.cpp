#include "engine/physics/internal/SimFactory.h"

#include <new>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ShapeFactory.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {
constexpr float kEmptyBodyRadius = 0.5f;

void SetPose(btRigidBody& o, const btTransform& pose) {
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
}
}  // namespace

std::unique_ptr<btRigidBody> SimFactory::NewObject(btCollisionShape& shape) {
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape, btVector3(0, 0, 0));
  return std::make_unique<btRigidBody>(info);
}

void SimFactory::RenewObject(btRigidBody& o, btCollisionShape& shape) {
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape, btVector3(0, 0, 0));
  o.~btRigidBody();
  new (&o) btRigidBody(info);
}

std::unique_ptr<SimObject> SimFactory::MakeStatic(const Collider& c) {
  auto s = std::make_unique<SimObject>();
  s->kind = SimObject::Kind::Static;
  s->scale = ShapeFactory::WorldScale(*c.gameObject());
  s->shape = ShapeFactory::Make(c, s->scale);
  s->object = NewObject(*s->shape);
  btRigidBody& o = *s->object;
  SetPose(o, ShapeFactory::WorldPose(c));
  int flags = o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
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
                                                const btTransform& pose) {
  auto s = std::make_unique<SimObject>();
  s->kind = SimObject::Kind::Body;
  const GameObject* owner = rb.gameObject();
  bool smooth = false;
  for (const Collider* c : members) smooth = smooth || c->smoothTop;

  if (members.empty()) {
    s->shape = std::make_unique<btSphereShape>(kEmptyBodyRadius);
  } else if (members.size() == 1 && members[0]->gameObject() == owner &&
             members[0]->center == glm::vec3(0.0f)) {
    s->shape = ShapeFactory::Make(*members[0], ShapeFactory::WorldScale(*owner));
  } else {
    // Child offsets come from the transforms, so they are measured against the body's
    // transform pose rather than the simulated one.
    const btTransform bodyInverse = ShapeFactory::BodyPose(*owner).inverse();
    auto compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false);
    for (const Collider* c : members) {
      s->parts.push_back(ShapeFactory::Make(*c, ShapeFactory::WorldScale(*c->gameObject())));
      compound->addChildShape(bodyInverse * ShapeFactory::WorldPose(*c), s->parts.back().get());
    }
    s->shape = std::move(compound);
    s->compound = true;
  }
  s->object = NewObject(*s->shape);
  btRigidBody& o = *s->object;
  SetPose(o, pose);
  if (smooth)
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  s->layer = owner->layer();
  return s;
}

std::unique_ptr<SimObject> SimFactory::MakeFollower(const Collider& c, const GameObject& bodyObject,
                                                    const btTransform& bodyPose) {
  auto s = std::make_unique<SimObject>();
  s->shape = ShapeFactory::Make(c, ShapeFactory::WorldScale(*c.gameObject()));
  s->object = NewObject(*s->shape);
  FillFollower(*s, c, bodyObject, bodyPose);
  return s;
}

void SimFactory::RemakeFollower(SimObject& s, const Collider& c, const GameObject& bodyObject,
                                const btTransform& bodyPose) {
  const glm::vec3 scale = ShapeFactory::WorldScale(*c.gameObject());
  if (!s.shape || !ShapeFactory::Remake(*s.shape, c, scale)) s.shape = ShapeFactory::Make(c, scale);
  if (s.object)
    RenewObject(*s.object, *s.shape);
  else
    s.object = NewObject(*s.shape);
  s.body = -1;
  s.colliders.clear();
  s.compound = false;
  s.filterEpoch = 0;
  s.scale = glm::vec3(1.0f);
  s.parts.clear();
  FillFollower(s, c, bodyObject, bodyPose);
}

void SimFactory::FillFollower(SimObject& s, const Collider& c, const GameObject& bodyObject,
                              const btTransform& bodyPose) {
  s.kind = SimObject::Kind::Follower;
  btRigidBody& o = *s.object;
  s.offset = ShapeFactory::BodyPose(bodyObject).inverse() * ShapeFactory::WorldPose(c);
  SetPose(o, bodyPose * s.offset);
  o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                      btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
  o.forceActivationState(DISABLE_DEACTIVATION);
  o.setUserIndex3(kRoleTrigger | kRoleKinematic);
  s.layer = c.gameObject()->layer();
}

}  // namespace Engine::PhysicsDetail
