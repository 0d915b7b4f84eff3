// The quick look along a ball's path never misses what the library's sweep of the same sphere
// would touch (boxes turned any way, thin walls, spheres, a shape it hands to the library), and it
// leaves a ball rolling over flat ground clear.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/internal/PathLook.h"

namespace {

using Engine::PhysicsDetail::AnythingNearPath;

// Any touch of the library's sweep, over the same candidates as the look (all but the ball).
struct Touch : btCollisionWorld::ConvexResultCallback {
  explicit Touch(const btCollisionObject* m) : me(m) {}
  // The sweep starts where the ball itself sits, so without this exclusion the ball would be the
  // first thing touched on every path. The base check still applies the usual group and mask
  // filter.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != me && ConvexResultCallback::needsCollision(proxy);
  }
  // One touch answers the question, so the closest fraction drops to 0, which tells the library to
  // stop testing further objects.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
    touched = true;
    m_closestHitFraction = 0;
    return 0;
  }
  const btCollisionObject* me;
  bool touched = false;
};

// A small repeatable generator (the same numbers on every platform).
struct Numbers {
  uint32_t state;
  // The state wraps modulo 2^32. Its low 8 bits are dropped and the remaining 24 fit a float
  // exactly: a shifted value of 2^23 gives 0.5, so Next(-4, 4) returns 0.
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Member order matters: bodies are destroyed before the shapes they point to, and both before the
// world.
struct World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape ballShape{0.5f};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* ball = nullptr;

  World() { ball = Add(1, &ballShape, btTransform::getIdentity()); }
  // The world holds raw pointers to the bodies, so they are taken out while they still exist.
  ~World() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  // Mass 0 makes a body static. The pose goes in before the body is added, so its broadphase
  // bounds are right from the start; the world is never stepped to refresh them.
  btRigidBody* Add(btScalar mass, btCollisionShape* shape, const btTransform& pose) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape);
    info.m_startWorldTransform = pose;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  // The body keeps only a raw pointer, so the shape is stored here to outlive it.
  void AddStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
    shapes.push_back(std::move(shape));
    Add(0, shapes.back().get(), pose);
  }
  bool SweepTouches(const btVector3& from, const btVector3& to, btScalar radius) {
    btSphereShape sphere(radius);
    btTransform a = btTransform::getIdentity(), b = a;
    a.setOrigin(from);
    b.setOrigin(to);
    ball->setWorldTransform(a);
    Touch touch(ball);
    world.convexSweepTest(&sphere, a, b, touch);
    return touch.touched;
  }
  bool LookSeesSomething(const btVector3& from, const btVector3& to, btScalar radius) {
    btTransform a = btTransform::getIdentity();
    a.setOrigin(from);
    ball->setWorldTransform(a);
    // Moving the ball by hand leaves its broadphase bounds at the previous path, and no simulation
    // step follows to update them.
    world.updateSingleAabb(ball);
    return AnythingNearPath(world, *ball, from, to, radius);
  }
};

btTransform Pose(const btVector3& at, const btVector3& axis, btScalar angle) {
  return btTransform(btQuaternion(axis.normalized(), angle), at);
}

struct Scene {
  const char* name;
  void (*build)(World&);
};

const Scene kScenes[] = {
    {"TiltedBoxes",
     [](World& w) {
       w.AddStatic(std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2)),
                   Pose({0, 0, 0}, {1, 1, 0}, 0.7f));
       w.AddStatic(std::make_unique<btBoxShape>(btVector3(0.3f, 2, 0.3f)),
                   Pose({2, 0, 1}, {0, 1, 1}, 1.9f));
     }},
    {"ThinWall",
     [](World& w) {
       // Box sizes are half extents, so this wall is 0.05 thick, thinner than any swept sphere.
       w.AddStatic(std::make_unique<btBoxShape>(btVector3(3, 3, 0.025f)),
                   Pose({0, 0, 0}, {0, 1, 0}, 0.3f));
     }},
    {"Spheres",
     [](World& w) {
       w.AddStatic(std::make_unique<btSphereShape>(0.5f), Pose({0, 0, 0}, {0, 1, 0}, 0));
       w.AddStatic(std::make_unique<btSphereShape>(1.5f), Pose({2, 1, -1}, {0, 1, 0}, 0));
     }},
    {"CylinderHandedToTheLibrary",
     [](World& w) {
       w.AddStatic(std::make_unique<btCylinderShape>(btVector3(0.6f, 1.5f, 0.6f)),
                   Pose({0, 0, 0}, {1, 0, 0}, 0.4f));
     }},
};

class PathLookTest : public ::testing::TestWithParam<Scene> {};

// The check runs one way: the look may report something the sweep does not touch, but a sweep
// touch without a look report fails.
TEST_P(PathLookTest, NeverMissesWhatTheSweepTouches) {
  World w;
  GetParam().build(w);
  // The fixed seed makes a failing path number reproducible.
  Numbers n{12345};
  int touched = 0, clear = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 from(n.Next(-4, 4), n.Next(-4, 4), n.Next(-4, 4));
    const btVector3 to = from + btVector3(n.Next(-2, 2), n.Next(-2, 2), n.Next(-2, 2));
    const btScalar radius = n.Next(0.2f, 0.6f);
    const bool sweep = w.SweepTouches(from, to, radius);
    const bool look = w.LookSeesSomething(from, to, radius);
    if (sweep) {
      ++touched;
      ASSERT_TRUE(look) << "path " << i << " from " << from.x() << " " << from.y() << " "
                        << from.z() << " to " << to.x() << " " << to.y() << " " << to.z()
                        << " radius " << radius;
    }
    if (!look) ++clear;
  }
  EXPECT_GT(touched, 100) << "the paths must meet the shapes often enough to mean something";
  EXPECT_GT(clear, 100) << "and miss them often too";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PathLookTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathLookGroundTest, ABallRollingOverFlatGroundHasAClearPath) {
  World w;
  w.AddStatic(std::make_unique<btBoxShape>(btVector3(10, 0.5f, 10)),
              Pose({0, -0.5f, 0}, {0, 1, 0}, 0));
  // The ball rests on the ground (centre 0.5 up, a hair into it); its sweep is 0.47 across.
  EXPECT_FALSE(w.LookSeesSomething({0, 0.498f, 0}, {0.3f, 0.498f, 0.6f}, 0.47f));
  // Here the path ends at height 0.3, where the sphere would reach 0.17 below the ground's top.
  EXPECT_TRUE(w.LookSeesSomething({0, 0.498f, 0}, {0.3f, 0.3f, 0.6f}, 0.47f))
      << "heading into the ground";
}

}  // namespace
