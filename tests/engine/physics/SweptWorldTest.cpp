// The world that sweeps fast balls once where once is enough: every body moves exactly as in the
// library's own world, step by step, a fast ball never passes through a thin wall (also when a
// knock turns it towards one after its path was looked at), and on open ground the second sweep
// is really skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/internal/SweptWorld.h"

namespace {

using Engine::PhysicsDetail::SweptWorld;

struct BallSpec {
  btVector3 at, velocity;
};
struct BoxSpec {
  btVector3 center, half;
};
struct Scenario {
  const char* name;
  std::vector<BoxSpec> boxes;
  std::vector<BallSpec> balls;
  int steps;
  // A wall the balls must stay in front of: its near face on this axis (0 x, 2 z), or -1.
  int wallAxis = -1;
  float wallFace = 0;
};

constexpr float kRadius = 0.5f;
constexpr float kStep = 0.02f;

// Balls set up as the game sets up its racers: radius 0.5, continuous collision above a quarter
// unit a step with a swept sphere of 0.45.
template <class World>
struct Rig {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape ballShape{kRadius};
  std::vector<std::unique_ptr<btBoxShape>> boxShapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> balls;

  explicit Rig(const Scenario& s) {
    world.setGravity(btVector3(0, -9.81f, 0));
    for (const BoxSpec& b : s.boxes) {
      boxShapes.push_back(std::make_unique<btBoxShape>(b.half));
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, boxShapes.back().get());
      info.m_startWorldTransform.setOrigin(b.center);
      Add(info);
    }
    for (const BallSpec& b : s.balls) {
      btVector3 inertia;
      ballShape.calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape, inertia);
      info.m_startWorldTransform.setOrigin(b.at);
      btRigidBody* body = Add(info);
      body->setLinearVelocity(b.velocity);
      body->setCcdMotionThreshold(0.25f);
      body->setCcdSweptSphereRadius(0.45f);
      balls.push_back(body);
    }
  }
  btRigidBody* Add(const btRigidBody::btRigidBodyConstructionInfo& info) {
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  ~Rig() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void Step() { world.stepSimulation(kStep, 0, kStep); }
};

std::string Describe(const btRigidBody& b) {
  const btVector3& p = b.getWorldTransform().getOrigin();
  const btVector3& v = b.getLinearVelocity();
  char text[160];
  std::snprintf(text, sizeof text, "at %.9g %.9g %.9g moving %.9g %.9g %.9g", p.x(), p.y(), p.z(),
                v.x(), v.y(), v.z());
  return text;
}

bool SameBits(const btRigidBody& a, const btRigidBody& b) {
  const btTransform &ta = a.getWorldTransform(), &tb = b.getWorldTransform();
  for (int i = 0; i < 3; ++i) {
    if (ta.getOrigin()[i] != tb.getOrigin()[i]) return false;
    if (a.getLinearVelocity()[i] != b.getLinearVelocity()[i]) return false;
    if (a.getAngularVelocity()[i] != b.getAngularVelocity()[i]) return false;
    for (int j = 0; j < 3; ++j)
      if (ta.getBasis()[i][j] != tb.getBasis()[i][j]) return false;
  }
  return true;
}

const BoxSpec kFloor{{0, -0.5f, 50}, {40, 0.5f, 60}};

std::vector<Scenario> Scenarios() {
  std::vector<Scenario> out;
  // Racers rolling apart down open ground.
  out.push_back({"OpenGround",
                 {kFloor},
                 {{{-6, 0.5f, 0}, {0, 0, 30}},
                  {{-3, 0.5f, 0}, {0, 0, 45}},
                  {{0, 0.5f, 0}, {1, 0, 60}},
                  {{3, 0.5f, 0}, {-1, 0, 25}},
                  {{6, 0.5f, 0}, {0, 0, 80}}},
                 120});
  // A 0.05-thick wall across the ground ahead of balls from 20 to 150 units per second.
  out.push_back({"ThinWallAhead",
                 {kFloor, {{0, 3, 40.025f}, {20, 3, 0.025f}}},
                 {{{-4, 0.5f, 0}, {0, 0, 20}},
                  {{-2, 0.5f, 0}, {0, 0, 55}},
                  {{0, 0.5f, 0}, {0, 0, 80}},
                  {{2, 0.5f, 0}, {0, 0, 150}}},
                 150,
                 2,
                 40.0f});
  // A ball rolls along a thin wall (its widened path clear of it); a second one, much faster,
  // knocks it sideways into the wall within one step.
  out.push_back({"KnockedIntoWall",
                 {kFloor, {{0.825f, 3, 50}, {0.025f, 3, 60}}},
                 {{{0, 0.5f, 0}, {0, 0, 30}}, {{-7.6f, 0.5f, 0}, {120, 0, 30}}},
                 60,
                 0,
                 0.8f});
  // Paths that cross within a step: neither ball is on the other's path where it starts, but the
  // first one moved ends up on the second one's path.
  Scenario crossing{"CrossingPaths", {kFloor}, {}, 40};
  for (int k = 0; k < 4; ++k) {
    const float x = k * 8.0f;
    crossing.balls.push_back({{x - 1.5f, 0.5f, 1.0f + 0.1f * k}, {75, 0, 0}});
    crossing.balls.push_back({{x, 0.5f, 0}, {0, 0, 50}});
  }
  out.push_back(crossing);
  // A tight pack of racers at different speeds bumping into each other.
  Scenario pack{"Pack", {kFloor}, {}, 150};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      pack.balls.push_back({{col * 1.05f - 1.6f, 0.5f, row * 1.1f},
                            {(col - 1.5f) * 0.7f, 0, 20.0f + 7.0f * ((row * 5 + col * 3) % 4)}});
  out.push_back(pack);
  return out;
}

class SweptWorldTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(SweptWorldTest, MovesEveryBodyAsTheLibrarysWorldAndNothingPassesTheWall) {
  const Scenario& s = GetParam();
  auto library = std::make_unique<Rig<btDiscreteDynamicsWorld>>(s);
  auto swept = std::make_unique<Rig<SweptWorld>>(s);
  for (int step = 0; step < s.steps; ++step) {
    library->Step();
    swept->Step();
    for (size_t i = 0; i < s.balls.size(); ++i) {
      const btRigidBody& a = *library->balls[i];
      const btRigidBody& b = *swept->balls[i];
      ASSERT_TRUE(SameBits(a, b)) << "ball " << i << " after step " << step + 1 << ": library "
                                  << Describe(a) << ", swept " << Describe(b);
      if (s.wallAxis >= 0) {
        ASSERT_LT(b.getWorldTransform().getOrigin()[s.wallAxis], s.wallFace)
            << "ball " << i << " passed the wall at step " << step + 1 << ": " << Describe(b);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SweptWorldTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SweptWorldCountsTest, OnOpenGroundTheSecondSweepIsSkippedAndNearAWallItIsNot) {
  Scenario open = Scenarios()[0];
  Rig<SweptWorld> rig(open);
  for (int i = 0; i < 60; ++i) rig.Step();
  const SweptWorld::Counts& c = rig.world.counts();
  EXPECT_GT(c.swept, 200);
  EXPECT_EQ(c.clear, c.swept) << "nothing lies on the balls' paths";
  EXPECT_EQ(c.unswept, c.clear) << "no ball is near another, so none needs the second sweep";

  Scenario wall = Scenarios()[1];
  Rig<SweptWorld> near(wall);
  for (int i = 0; i < 150; ++i) near.Step();
  const SweptWorld::Counts& w = near.world.counts();
  EXPECT_LT(w.clear, w.swept) << "balls heading into the wall see it on their path";
  EXPECT_LT(w.unswept, w.swept);
}

}  // namespace
