#include "engine/physics/internal/ColliderRegistry.h"

#include <algorithm>

#include "engine/physics/internal/BodySync.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ShapeFactory.h"
#include "engine/physics/internal/SimFactory.h"
#include "engine/scene/Scene.h"

namespace Engine::PhysicsDetail {
namespace {
constexpr size_t kStepRoom = 1024;
}  // namespace

ColliderRegistry::ColliderRegistry(BulletContext& ctx) : ctx_(ctx) {
  // Room for a busy step (a crash's debris leaving at once, a figure's boxes coming back), so
  // the lists do not grow in the middle of a race.
  freeSlots_.reserve(kStepRoom);
  pendingFollowers_.reserve(kStepRoom);
}

ColliderRegistry::~ColliderRegistry() {
  for (size_t i = 0; i < sims_.size(); ++i)
    if (sims_[i]) Leave(*sims_[i]);
}

ColliderRegistry::Walk ColliderRegistry::WalkChain(const GameObject* from, const GameObject* stop) {
  Walk w;
  bool below = true;
  for (const GameObject* g = from; g; g = g->parent()) {
    if (g == stop) below = false;
    if (below) w.key.versions += g->transform().version();
    w.key.links = (w.key.links ^ reinterpret_cast<uintptr_t>(g)) * 1099511628211ull;
    if (!g->activeSelf()) w.active = false;
  }
  return w;
}

void ColliderRegistry::Discover(const Scene& scene) {
  const std::vector<Component*>& log = scene.attached();
  if (read_ == log.size()) return;
  // The new colliders and bodies, taken in the scene's object order and then in each object's
  // component order, as a walk over the objects would find them: ids follow that order.
  fresh_.clear();
  for (; read_ < log.size(); ++read_) {
    Component* c = log[read_];
    if (auto* collider = dynamic_cast<Collider*>(c))
      fresh_.push_back({c->gameObject()->serial(), read_, collider, nullptr});
    else if (auto* body = dynamic_cast<Rigidbody*>(c))
      fresh_.push_back({c->gameObject()->serial(), read_, nullptr, body});
  }
  std::sort(fresh_.begin(), fresh_.end(), [](const Found& a, const Found& b) {
    return a.serial != b.serial ? a.serial < b.serial : a.order < b.order;
  });
  const size_t firstCollider = colliders_.size();
  const size_t firstBody = bodies_.size();
  for (const Found& f : fresh_) {
    if (Collider* collider = f.collider) {
      ColliderRecord r;
      r.collider = collider;
      colliders_.push_back(r);
      collider->worldId = static_cast<uint32_t>(colliders_.size());
      if (!collider->gameObject()->activeInHierarchy())
        Keep(keptColliders_, static_cast<int>(colliders_.size()) - 1, colliders_.size(),
             AsleepStorage());
    } else if (Rigidbody* rb = f.body) {
      const GameObject* o = rb->gameObject();
      if (bodyOf_.count(o)) continue;  // one body per object: the first one counts
      BodyRecord b;
      b.rb = rb;
      bodyOf_[o] = static_cast<int>(bodies_.size());
      bodies_.push_back(std::move(b));
      if (!o->activeInHierarchy())
        Keep(keptBodies_, static_cast<int>(bodies_.size()) - 1, bodies_.size(), AsleepStorage());
      ++ownerEpoch_;
    }
  }
  // Every record fits on the lists at once, so they never grow during a race.
  for (auto* list : {&liveColliders_, &wokenColliders_, &merged_})
    list->reserve(std::max(colliders_.size(), bodies_.size()));
  for (auto* list : {&liveBodies_, &wokenBodies_}) list->reserve(bodies_.size());
  for (const Found& f : fresh_)
    holders_.push_back((f.collider ? f.collider->gameObject() : f.body->gameObject()));
  std::sort(holders_.begin(), holders_.end());
  holders_.erase(std::unique(holders_.begin(), holders_.end()), holders_.end());
  // The new records are looked at by this sync.
  for (size_t i = firstCollider; i < colliders_.size(); ++i) WakeCollider(static_cast<int>(i));
  for (size_t i = firstBody; i < bodies_.size(); ++i) WakeBody(static_cast<int>(i));
}

void ColliderRegistry::WakeCollider(int ci) {
  ColliderRecord& r = colliders_[static_cast<size_t>(ci)];
  if (r.listed) return;
  r.listed = true;
  wokenColliders_.push_back(ci);
}

void ColliderRegistry::WakeBody(int bi) {
  BodyRecord& b = bodies_[static_cast<size_t>(bi)];
  if (b.listed) return;
  b.listed = true;
  wokenBodies_.push_back(bi);
}

void ColliderRegistry::Wake(const GameObject& o) {
  walk_.clear();
  walk_.push_back(&o);
  while (!walk_.empty()) {
    const GameObject* g = walk_.back();
    walk_.pop_back();
    for (const GameObject* child : g->children()) walk_.push_back(child);
    if (!std::binary_search(holders_.begin(), holders_.end(), g)) continue;
    for (const auto& c : g->components()) {
      const auto* collider = dynamic_cast<const Collider*>(c.get());
      if (!collider) continue;
      const uint32_t id = collider->worldId;
      if (id > 0 && id <= colliders_.size() && colliders_[id - 1].collider == collider)
        WakeCollider(static_cast<int>(id - 1));
    }
    if (!bodies_.empty()) {
      auto it = bodyOf_.find(g);
      if (it != bodyOf_.end()) WakeBody(it->second);
    }
  }
}

void ColliderRegistry::ReadSwitches(const Scene& scene) {
  const std::vector<GameObject*>& log = scene.switched();
  const uint64_t base = scene.switchBase();
  const uint64_t end = base + log.size();
  const bool allListed = liveColliders_.size() + wokenColliders_.size() == colliders_.size() &&
                         liveBodies_.size() + wokenBodies_.size() == bodies_.size();
  if (allListed) {
    // Nothing waits off the lists (right after the scene is built, every record is new).
  } else if (switchesRead_ < base || end - switchesRead_ > colliders_.size() + bodies_.size()) {
    // Switches were dropped before they were read, or there are more of them than records:
    // every record is looked at once.
    for (size_t i = 0; i < colliders_.size(); ++i) WakeCollider(static_cast<int>(i));
    for (size_t i = 0; i < bodies_.size(); ++i) WakeBody(static_cast<int>(i));
  } else {
    for (size_t i = switchesRead_ - base; i < log.size(); ++i) Wake(*log[i]);
  }
  switchesRead_ = end;
}

void ColliderRegistry::Merge(std::vector<int>& live, std::vector<int>& woken,
                             std::vector<int>& scratch) {
  if (woken.empty()) return;
  std::sort(woken.begin(), woken.end());
  scratch.clear();
  std::merge(live.begin(), live.end(), woken.begin(), woken.end(), std::back_inserter(scratch));
  live.swap(scratch);
  woken.clear();
}

int ColliderRegistry::ResolveOwner(const GameObject* from) const {
  for (const GameObject* g = from; g; g = g->parent()) {
    auto it = bodyOf_.find(g);
    if (it != bodyOf_.end()) return it->second;
  }
  return -1;
}

void ColliderRegistry::Sync(const Scene& scene, std::vector<uint32_t>& left) {
  Discover(scene);
  ReadSwitches(scene);
  Merge(liveBodies_, wokenBodies_, merged_);
  Merge(liveColliders_, wokenColliders_, merged_);
  for (int bi : liveBodies_) {
    BodyRecord& b = bodies_[static_cast<size_t>(bi)];
    if (!b.live && b.sim < 0 && !b.rb->gameObject()->activeInHierarchy()) {
      // Out of the world and still inactive (a pooled element waiting): its place is read
      // again when it comes back, and it is made afresh there.
      b.solids.clear();
      b.membersChanged = false;
      continue;
    }
    const Walk w = WalkChain(b.rb->gameObject(), nullptr);
    b.live = w.active;
    b.moved = w.key != b.key;
    b.key = w.key;
    b.solids.clear();
    b.membersChanged = false;
  }
  pendingFollowers_.clear();
  sensors_.clear();
  for (int ci : liveColliders_) {
    // Out of the world and still inactive or off (a pooled element waiting): nothing else is
    // read until it comes back, when its placement and owner are checked afresh.
    ColliderRecord& r = colliders_[static_cast<size_t>(ci)];
    const GameObject* o = r.collider->gameObject();
    if (!r.live && r.seen && r.ownerEpoch == ownerEpoch_) {
      // Waiting behind an object that is off: while that one stays off and nothing moved or
      // re-parented anything on the chain, the collider is still inactive.
      if (r.blocker && !r.blocker->activeSelf() && o->transform().worldVersion() == r.waitPlacement)
        continue;
      r.blocker = nullptr;
      if (!(r.collider->enabled() && o->activeInHierarchy())) {
        for (const GameObject* g = o; g && !r.blocker; g = g->parent())
          if (!g->activeSelf()) r.blocker = g;
        r.waitPlacement = o->transform().worldVersion();
        continue;
      }
    }
    r.blocker = nullptr;
    SyncCollider(ci, left);
  }
  for (int bi : liveBodies_) SyncBody(bi);
  for (int ci : pendingFollowers_) BuildFollower(ci);
  // Queries made right after this sync must find followers at their bodies' new places.
  PlaceFollowers(true);
  Refilter();
  // What is out of the world now waits off the lists until a switch brings it back.
  auto drop = [](auto& records, std::vector<int>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](int i) {
                                auto& rec = records[static_cast<size_t>(i)];
                                if (rec.live) return false;
                                rec.listed = false;
                                return true;
                              }),
               list.end());
  };
  drop(colliders_, liveColliders_);
  drop(bodies_, liveBodies_);
}

void ColliderRegistry::SyncCollider(int ci, std::vector<uint32_t>& left) {
  ColliderRecord& r = colliders_[ci];
  Collider& c = *r.collider;
  const GameObject* o = c.gameObject();
  auto stopOf = [&](int owner) { return owner >= 0 ? bodies_[owner].rb->gameObject() : nullptr; };
  // A static collider whose placement did not change since the last sync (no transform on its
  // chain changed, no parent link either) keeps its key: only whether it is active is read.
  const uint64_t placement = o->transform().worldVersion();
  const bool still =
      r.owner < 0 && r.seen && r.ownerEpoch == ownerEpoch_ && r.placement == placement;
  r.placement = placement;
  r.seen = true;
  Walk w;
  if (still) {
    w.key = r.key;
    w.active = o->activeInHierarchy();
  } else {
    w = WalkChain(o, stopOf(r.owner));
  }
  if (r.ownerEpoch != ownerEpoch_ || w.key.links != r.key.links) {
    const int owner = ResolveOwner(o);
    r.ownerEpoch = ownerEpoch_;
    if (owner != r.owner) {
      r.owner = owner;
      w = WalkChain(o, stopOf(owner));
    }
  }
  SimObject* cur = r.sim >= 0 ? sims_[r.sim].get() : nullptr;
  // A collider in a body's compound leaves when the body is rebuilt without it.
  auto dropOwn = [&] {
    if (cur && cur->kind != SimObject::Kind::Body) Destroy(r.sim);
    cur = nullptr;
  };
  if (!c.enabled() || !w.active) {
    if (r.live) left.push_back(c.worldId);
    r.live = false;
    dropOwn();
    return;
  }
  r.live = true;
  const ShapeParams p = ShapeFactory::ParamsOf(c);
  const bool shapeChanged = p != r.params;
  const bool moved = w.key != r.key;
  r.params = p;
  r.key = w.key;

  if (p.sensor) {
    dropOwn();
    AddSensor(ci);
  } else if (r.owner < 0) {
    if (cur && cur->kind == SimObject::Kind::Follower) dropOwn();
    SyncStatic(ci, shapeChanged, moved);
  } else if (p.trigger) {
    const bool same = cur && cur->kind == SimObject::Kind::Follower && cur->body == r.owner;
    if (!same || shapeChanged || moved) {
      dropOwn();
      pendingFollowers_.push_back(ci);
    }
  } else {
    dropOwn();
    BodyRecord& b = bodies_[r.owner];
    b.solids.push_back(ci);
    if (shapeChanged || moved) b.membersChanged = true;
  }
}

void ColliderRegistry::SyncStatic(int ci, bool rebuild, bool moved) {
  ColliderRecord& r = colliders_[ci];
  const Collider& c = *r.collider;
  SimObject* cur =
      r.sim >= 0 && sims_[r.sim]->kind == SimObject::Kind::Static ? sims_[r.sim].get() : nullptr;
  if (cur && !rebuild && moved && cur->scale != ShapeFactory::WorldScale(*c.gameObject()))
    rebuild = true;
  if (!cur || rebuild) {
    if (cur) Destroy(r.sim);
    auto s = SimFactory::MakeStatic(c, TakeKept(keptColliders_, ci));
    s->colliders.push_back(ci);
    r.sim = Insert(std::move(s), -1);
    return;
  }
  btRigidBody& o = *cur->object;
  if (moved) {
    const btTransform pose = ShapeFactory::WorldPose(c);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    ctx_.world().updateSingleAabb(&o);
  }
  o.setFriction(c.friction);
  o.setRestitution(c.restitution);
}

void ColliderRegistry::SyncBody(int bi) {
  BodyRecord& b = bodies_[bi];
  SimObject* cur = b.sim >= 0 ? sims_[b.sim].get() : nullptr;
  if (!b.live) {
    if (cur) Destroy(b.sim);
    return;
  }
  Rigidbody& rb = *b.rb;
  GameObject& o = *rb.gameObject();
  bool rebuild = !cur || cur->colliders != b.solids || b.membersChanged;
  if (!rebuild && b.moved && ShapeFactory::WorldScale(o) != b.scale) rebuild = true;
  if (rebuild) {
    const btTransform pose =
        cur && !b.moved ? cur->object->getWorldTransform() : ShapeFactory::BodyPose(o);
    // The old object leaves first, so its storage makes the new one.
    if (cur) Destroy(b.sim);
    members_.clear();
    for (int ci : b.solids) members_.push_back(colliders_[ci].collider);
    auto s = SimFactory::MakeBody(rb, members_, pose, TakeKept(keptBodies_, bi));
    s->colliders = b.solids;
    BodySync::ApplyAll(*s->object, rb, ShapeFactory::SweepRadius(*s->shape));
    b.sim = Insert(std::move(s), bi);
    for (int ci : b.solids) colliders_[ci].sim = b.sim;
    b.scale = ShapeFactory::WorldScale(o);
  } else {
    btRigidBody& body = *cur->object;
    if (b.moved) {
      BodySync::Teleport(body, ShapeFactory::BodyPose(o));
      if (cur->inWorld) ctx_.world().updateSingleAabb(&body);
    }
    const float sweep = ShapeFactory::SweepRadius(*cur->shape);
    if (BodySync::ApplyChanges(body, rb, sweep)) {
      // Kinematic and dynamic bodies meet different things: let the broadphase pair it again.
      Leave(*cur);
      Enter(*cur);
    }
  }
  b.kinematic = rb.isKinematic();
}

void ColliderRegistry::BuildFollower(int ci) {
  ColliderRecord& r = colliders_[ci];
  const BodyRecord& b = bodies_[r.owner];
  if (b.sim < 0) return;  // cannot happen: a live collider's body is live
  auto s = SimFactory::MakeFollower(*r.collider, *b.rb->gameObject(),
                                    sims_[b.sim]->object->getWorldTransform(),
                                    TakeKept(keptColliders_, ci));
  s->colliders.push_back(ci);
  r.sim = Insert(std::move(s), r.owner);
}

void ColliderRegistry::AddSensor(int ci) {
  const ColliderRecord& r = colliders_[ci];
  const Collider& c = *r.collider;
  SensorRecord s;
  s.collider = ci;
  s.owner = r.owner;
  s.worldAxes = c.worldAxes;
  const GameObject* body = r.owner >= 0 ? bodies_[r.owner].rb->gameObject() : nullptr;
  const glm::vec3 scale = ShapeFactory::WorldScale(*c.gameObject());
  if (s.worldAxes) {
    glm::vec3 shift = c.gameObject()->transform().position() + scale * c.center;
    if (body) shift -= body->transform().position();
    s.offset.setOrigin(ToBt(shift));
  } else {
    const btTransform pose = ShapeFactory::WorldPose(c);
    s.offset = body ? ShapeFactory::BodyPose(*body).inverse() * pose : pose;
  }
  s.sphere = c.shape() == Collider::Shape::Sphere;
  if (s.sphere)
    s.radius = ShapeFactory::Radius(c, scale);
  else
    s.half = ShapeFactory::HalfExtents(c, scale);
  sensors_.push_back(s);
}

bool ColliderRegistry::SensorPose(const SensorRecord& s, btTransform& pose) const {
  if (s.owner < 0) {
    pose = s.offset;
    return true;
  }
  const int sim = bodies_[s.owner].sim;
  if (sim < 0) return false;
  const btTransform& body = sims_[sim]->object->getWorldTransform();
  if (s.worldAxes)
    pose = btTransform(btMatrix3x3::getIdentity(), body.getOrigin() + s.offset.getOrigin());
  else
    pose = body * s.offset;
  return true;
}

void ColliderRegistry::PlaceFollowers(bool refreshBounds) {
  for (const auto& s : sims_) {
    if (!s || s->kind != SimObject::Kind::Follower) continue;
    const int bodySim = bodies_[s->body].sim;
    if (bodySim < 0) continue;
    const btTransform pose = sims_[bodySim]->object->getWorldTransform() * s->offset;
    s->object->setWorldTransform(pose);
    s->object->setInterpolationWorldTransform(pose);
    if (refreshBounds) ctx_.world().updateSingleAabb(s->object.get());
  }
}

int ColliderRegistry::LayerOf(const SimObject& s) const {
  if (s.kind == SimObject::Kind::Body) return bodies_[s.body].rb->gameObject()->layer();
  return colliders_[s.colliders[0]].collider->gameObject()->layer();
}

void ColliderRegistry::Refilter() {
  const uint64_t epoch = ctx_.layerEpoch();
  for (const auto& s : sims_) {
    if (!s) continue;
    const int layer = LayerOf(*s);
    if (layer == s->layer && s->filterEpoch == epoch) continue;
    const int state = s->object->getActivationState();
    Leave(*s);
    s->layer = layer;
    s->filterEpoch = epoch;
    Enter(*s);
    s->object->forceActivationState(state);
  }
}

void ColliderRegistry::Enter(SimObject& s) {
  // A kinematic body with no solid collider meets nothing and only code moves it: it stays out
  // of the simulated world, and the triggers and sensors it carries ride the pose it is given.
  s.inWorld = !(SimFactory::Empty(s) && s.object->isKinematicObject());
  if (s.inWorld) ctx_.Add(*s.object, s.layer, !SimFactory::Empty(s));
}

void ColliderRegistry::Leave(SimObject& s) {
  if (s.inWorld) ctx_.Remove(*s.object);
  s.inWorld = false;
}

int ColliderRegistry::Insert(std::unique_ptr<SimObject> s, int body) {
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(sims_.size());
    sims_.emplace_back();
  }
  s->body = body;
  s->filterEpoch = ctx_.layerEpoch();
  btRigidBody& o = *s->object;
  o.setUserIndex(slot);
  o.setUserIndex2(body);
  const int state = o.getActivationState();
  Enter(*s);
  // Adding puts static objects to sleep and may reset others; keep what was chosen.
  if (s->kind != SimObject::Kind::Static) o.forceActivationState(state);
  sims_[slot] = std::move(s);
  return slot;
}

void ColliderRegistry::Destroy(int slot) {
  SimObject& s = *sims_[slot];
  Leave(s);
  for (int c : s.colliders)
    if (colliders_[c].sim == slot) colliders_[c].sim = -1;
  if (s.kind == SimObject::Kind::Body && bodies_[s.body].sim == slot) bodies_[s.body].sim = -1;
  // Kept for the next object of its body or collider; nothing in it is read before it is made
  // again.
  if (s.kind == SimObject::Kind::Body)
    Keep(keptBodies_, s.body, bodies_.size(), std::move(sims_[slot]));
  else if (s.colliders.size() == 1)
    Keep(keptColliders_, s.colliders[0], colliders_.size(), std::move(sims_[slot]));
  sims_[slot].reset();
  freeSlots_.push_back(slot);
}

void ColliderRegistry::Keep(std::vector<std::unique_ptr<SimObject>>& kept, int index, size_t count,
                            std::unique_ptr<SimObject> s) {
  if (kept.size() < count) kept.resize(count);
  kept[static_cast<size_t>(index)] = std::move(s);
}

std::unique_ptr<SimObject> ColliderRegistry::AsleepStorage() {
  // An object made asleep ahead of use (a pooled element) gets its storage when it is found, so
  // its first step in the world allocates nothing; the storage is made again in place then.
  auto s = std::make_unique<SimObject>();
  s->colliders.reserve(1);
  s->object = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr, btVector3(0, 0, 0)));
  return s;
}

std::unique_ptr<SimObject> ColliderRegistry::TakeKept(std::vector<std::unique_ptr<SimObject>>& kept,
                                                      int index) {
  const auto i = static_cast<size_t>(index);
  return i < kept.size() ? std::move(kept[i]) : nullptr;
}

void ColliderRegistry::WriteBack() {
  for (int bi : liveBodies_) {
    BodyRecord& b = bodies_[static_cast<size_t>(bi)];
    if (b.sim < 0 || b.kinematic) continue;
    BodySync::WriteBack(*sims_[b.sim]->object, *b.rb);
    b.key = WalkChain(b.rb->gameObject(), nullptr).key;
  }
  PlaceFollowers(false);
  ctx_.world().updateAabbs();  // followers never sleep, so this refreshes their bounds too
}

const SimObject* ColliderRegistry::SimOf(const btCollisionObject& o) const {
  const int slot = o.getUserIndex();
  return slot >= 0 && slot < static_cast<int>(sims_.size()) ? sims_[slot].get() : nullptr;
}

Motion ColliderRegistry::MotionOf(const ColliderRecord& c) const {
  if (c.owner < 0) return Motion::Static;
  return bodies_[c.owner].kinematic ? Motion::Kinematic : Motion::Dynamic;
}

GameObject* ColliderRegistry::BodyObjectOf(const ColliderRecord& c) const {
  return c.owner >= 0 ? bodies_[c.owner].rb->gameObject() : nullptr;
}

}  // namespace Engine::PhysicsDetail
