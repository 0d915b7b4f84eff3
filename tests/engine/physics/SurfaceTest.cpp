// Surface values: friction and bounciness of two touching surfaces are averaged, and rolling
// friction slows a rolling ball.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

// The cases with one zero tell averaging apart from other rules: a product or a minimum would give
// no friction at all, and a maximum would give twice the expected value.
struct FrictionCase {
  const char* name;
  float ball;
  float floor;
};

class FrictionTest : public ::testing::TestWithParam<FrictionCase>, public PhysicsScene {};

TEST_P(FrictionTest, SlidingBallDeceleratesByTheAverageFriction) {
  const FrictionCase& c = GetParam();
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 100});
  floor->GetComponent<Collider>()->friction = c.floor;
  GameObject* ball = Ball("ball", {0, 0.5f, -40});
  Body(ball)->friction = c.ball;
  // Rotation frozen: it slides, so the friction force alone slows it.
  Body(ball)->SetConstraints(kFreezeRotation);
  // The speed is given only after this, so that friction acts from the first of the measured
  // steps.
  Step(5);  // settle on the floor
  Body(ball)->SetVelocity({0, 0, 8});
  Step(25);
  const float mu = (c.ball + c.floor) / 2;
  EXPECT_NEAR(Body(ball)->velocity().z, 8.0f - mu * 9.81f * 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FrictionTest,
                         ::testing::Values(FrictionCase{"BothSlippery", 0, 0},
                                           FrictionCase{"SlipperyBallOnRoughFloor", 0, 1},
                                           FrictionCase{"RoughBallOnIce", 0.8f, 0},
                                           FrictionCase{"Mixed", 0.2f, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BounceCase {
  const char* name;
  float a;
  float b;
};

class BounceTest : public ::testing::TestWithParam<BounceCase>, public PhysicsScene {};

// The surfaces start 2 apart and close at 10 per second, so they meet after about 0.2 s, or 10 of
// the 40 steps. With gravity off nothing else changes the speeds. For values 1 and 0, e is 0.5 and
// the balls leave at -2.5 and 2.5, whichever of them is the bouncy one.
TEST_P(BounceTest, HeadOnHitRestitutionIsTheAverage) {
  const BounceCase& c = GetParam();
  GameObject* left = Ball("left", {0, 0, 0});
  GameObject* right = Ball("right", {0, 0, 3});
  for (auto [o, r] : {std::pair{left, c.a}, std::pair{right, c.b}}) {
    Body(o)->SetUseGravity(false);
    Body(o)->restitution = r;
  }
  Body(left)->SetVelocity({0, 0, 5});
  Body(right)->SetVelocity({0, 0, -5});
  Step(40);
  // Equal masses: each leaves with e times its approach speed, reversed (give or take the small
  // push that separates overlapping surfaces).
  const float e = (c.a + c.b) / 2;
  EXPECT_NEAR(Body(left)->velocity().z, -5.0f * e, 0.25f);
  EXPECT_NEAR(Body(right)->velocity().z, 5.0f * e, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, BounceTest,
                         ::testing::Values(BounceCase{"Dead", 0, 0},
                                           BounceCase{"BouncyMeetsDead", 1, 0},
                                           BounceCase{"DeadMeetsBouncy", 0, 1},
                                           BounceCase{"BothBouncy", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BounceOnFloorTest, BouncyBallBouncesOnADeadFloor) {
  PhysicsScene s;
  s.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = s.Ball("ball", {0, 5.5f, 0});
  Body(ball)->restitution = 1.0f;
  float peak = 0.0f;
  bool landed = false;
  for (int i = 0; i < 200; ++i) {
    s.Step();
    const float y = ball->transform().position().y;
    // The first upward speed marks the bounce. The peak is tracked only from here on; otherwise
    // the starting height of 5.5 would be taken for it.
    if (Body(ball)->velocity().y > 0) landed = true;
    if (landed) peak = std::max(peak, y);
  }
  ASSERT_TRUE(landed) << "it must bounce at all";
  // Restitution 0.5 on a 5-unit drop goes back up about a quarter of the way.
  EXPECT_GT(peak, 0.5f + 0.8f);
  // Height scales with the square of restitution: 0.25 * 5 = 1.25 above the resting height of 0.5,
  // a peak near 1.75. The limits of 1.3 and 2.5 leave room for the fixed step.
  EXPECT_LT(peak, 0.5f + 2.0f);
}

struct RollCase {
  const char* name;
  float rollingFriction;
  // The ranges of the cases do not overlap, so more rolling friction must end in a clearly lower
  // speed. Heavy's minimum of 0 also means that friction may stop the ball but not drive it
  // backwards.
  float minSpeed, maxSpeed;  // after 3 seconds from 5 units per second
};

class RollingFrictionTest : public ::testing::TestWithParam<RollCase>, public PhysicsScene {};

TEST_P(RollingFrictionTest, RollingFrictionSlowsARollingBall) {
  const RollCase& c = GetParam();
  Box("floor", {0, -0.5f, 0}, {10, 1, 400});
  GameObject* ball = Ball("ball", {0, 0.5f, -150});
  Body(ball)->rollingFriction = c.rollingFriction;
  Body(ball)->SetVelocity({0, 0, 5});
  // Speed over radius, 5 / 0.5 = 10, about +x for travel along +z. The point touching the floor is
  // then at rest, so sliding friction has nothing to brake and the loss comes from rolling
  // friction and drag.
  Body(ball)->SetAngularVelocity({10, 0, 0});  // already rolling, not sliding
  Step(150);
  EXPECT_GE(Body(ball)->velocity().z, c.minSpeed);
  EXPECT_LE(Body(ball)->velocity().z, c.maxSpeed);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RollingFrictionTest,
                         ::testing::Values(RollCase{"NoneOnlyAngularDragSlowsIt", 0.0f, 4.6f, 5.0f},
                                           RollCase{"Light", 0.05f, 3.0f, 4.3f},
                                           RollCase{"Heavy", 0.2f, 0.0f, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
