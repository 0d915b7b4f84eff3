// Fast balls: with continuous collision a ball does not pass through a thin wall, however fast.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

struct FastCase {
  const char* name;
  float speed;
  bool continuous;
  bool crosses;
};

class ContinuousCollisionTest : public ::testing::TestWithParam<FastCase>, public PhysicsScene {};

TEST_P(ContinuousCollisionTest, FastBallAgainstThinWall) {
  const FastCase& c = GetParam();
  // A 0.2-thick wall whose near face is at z 10.
  GameObject* wall = Box("wall", {0, 0, 10.1f}, {6, 6, 0.2f});
  // Placed so that at 80 units per second (1.6 per step) the ball's step positions are 9.0 and
  // 10.6: the first half a unit short of the wall, the second with its centre past the wall's.
  GameObject* ball = Ball("ball", {0, 0, 1.0f});
  Log(ball, "ball");
  Body(ball)->SetUseGravity(false);
  Body(ball)->continuousCollision = c.continuous;
  Body(ball)->SetVelocity({0, 0, c.speed});
  Step(100);
  const float z = ball->transform().position().z;
  if (c.crosses) {
    EXPECT_GT(z, 10.2f) << "without continuous collision the ball is expected to tunnel";
    return;
  }
  EXPECT_LT(z, 10.0f) << "the ball must stay in front of the wall";
  EXPECT_LE(Body(ball)->velocity().z, 0.01f);
  const auto log = TakeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "ball collision-enter wall") << "the hit is reported";
  (void)wall;
}

INSTANTIATE_TEST_SUITE_P(Speeds, ContinuousCollisionTest,
                         ::testing::Values(FastCase{"Slow", 10, false, false},
                                           FastCase{"Fast", 40, true, false},
                                           FastCase{"Racing", 80, true, false},
                                           FastCase{"Extreme", 150, true, false},
                                           FastCase{"RacingWithoutSweep", 80, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContinuousCollisionChildTest, SweepAlsoWorksForABallWhoseColliderIsOnAChild) {
  PhysicsScene s;
  s.Box("wall", {0, 0, 10.1f}, {6, 6, 0.2f});
  GameObject* body = s.scene.CreateObject("body");
  auto* rb = body->AddComponent<Rigidbody>();
  GameObject* shell = s.scene.CreateObject("shell", body);
  shell->AddComponent<SphereCollider>(0.5f);
  rb->SetUseGravity(false);
  rb->continuousCollision = true;
  rb->SetVelocity({0, 0, 80});
  s.Step(40);
  EXPECT_LT(body->transform().position().z, 10.0f);
}

}  // namespace
