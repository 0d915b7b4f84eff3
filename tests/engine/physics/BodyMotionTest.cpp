// How bodies move: gravity, mass and forces, velocities set by code, freeze constraints,
// kinematic toggling, teleporting and colliders on child objects.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

// The tests count in steps of this length: 50 steps make one second, so a speed of 10 moves a body
// 0.2 per step.
constexpr float kStep = static_cast<float>(Time::kFixedStep);

class BodyMotionTest : public ::testing::Test, public PhysicsScene {
 protected:
  // A ball in empty space with gravity off.
  GameObject* Floating(const std::string& name, glm::vec3 pos) {
    // The ball keeps its collider and dynamic body; only gravity is removed, so velocity changes
    // in these tests come from forces, contacts or code.
    GameObject* o = Ball(name, pos);
    Body(o)->SetUseGravity(false);
    return o;
  }
};

TEST_F(BodyMotionTest, GravityAcceleratesAFreeBallAtNineEightyOne) {
  GameObject* ball = Ball("ball", {0, 100, 0});
  Step(50);  // one second
  EXPECT_NEAR(Body(ball)->velocity().y, -9.81f, 1e-3f);
  // Semi-implicit steps: the fall after n steps is g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(ball->transform().position().y, 100.0f - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
  // Exact equality is meant here: nothing acts sideways, so x must not pick up even a rounding
  // error.
  EXPECT_EQ(ball->transform().position().x, 0.0f);

  Body(ball)->SetUseGravity(false);
  // The speed gained in the fall is the baseline: switching gravity off must neither stop the ball
  // nor let it speed up further.
  const glm::vec3 v = Body(ball)->velocity();
  Step(10);
  EXPECT_NEAR(Body(ball)->velocity().y, v.y, 1e-4f) << "without gravity the speed holds";
}

struct ForceCase {
  const char* name;
  float mass;
  glm::vec3 force;
  int steps;  // the force is added before each of these steps
};

class ForceTest : public ::testing::TestWithParam<ForceCase>, public PhysicsScene {};

TEST_P(ForceTest, ContinuousForceChangesVelocityByForceTimesStepOverMass) {
  const ForceCase& c = GetParam();
  GameObject* ball = Ball("ball", {0, 0, 0});
  Body(ball)->SetUseGravity(false);
  Body(ball)->SetMass(c.mass);
  for (int i = 0; i < c.steps; ++i) {
    // The force is added again before each step because it is used up by the step that follows.
    // One call before the loop would give only the first step's share.
    Body(ball)->AddForce(c.force);
    Step();
  }
  // Each step adds force * kStep / mass. For RepeatedEveryStep that is (1, 2, -3) * (0.02 * 25 /
  // 2), or (0.25, 0.5, -0.75).
  const glm::vec3 expected = c.force * (kStep * c.steps / c.mass);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Body(ball)->velocity()[k], expected[k], 1e-4f) << k;
  // No force is added in these five steps, so a force that was kept instead of cleared would show
  // as a further change in velocity.
  Step(5);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(Body(ball)->velocity()[k], expected[k], 1e-4f) << "a force acts for one step only";
}

INSTANTIATE_TEST_SUITE_P(Forces, ForceTest,
                         ::testing::Values(ForceCase{"UnitMassOneStep", 1.0f, {10, 0, 0}, 1},
                                           ForceCase{"HeavyBodyMovesLess", 4.0f, {0, 0, 20}, 1},
                                           ForceCase{"LightBodyMovesMore", 0.25f, {0, 3, 0}, 1},
                                           ForceCase{"RepeatedEveryStep", 2.0f, {1, 2, -3}, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotionTest, TorqueSpinsAndAngularVelocitySetByCodeHolds) {
  GameObject* ball = Floating("ball", {0, 0, 0});
  // Drag would wear down the spin set below over its 25 steps, and the check for a held 3 rad/s is
  // tight.
  Body(ball)->angularDrag = 0.0f;
  // A solid sphere of mass 1 and radius 0.5 has inertia 0.1.
  Body(ball)->AddTorque({0, 1, 0});
  Step();
  // Torque 1 for 0.02 s over inertia 0.1 gives 0.2 rad/s.
  EXPECT_NEAR(Body(ball)->angularVelocity().y, 1.0f * kStep / 0.1f, 1e-4f);

  // Replaces the whole vector instead of adding to it: the 0.2 rad/s about y left by the torque
  // must be gone, which the y check below confirms.
  Body(ball)->SetAngularVelocity({0, 0, 3});
  Step(25);
  EXPECT_NEAR(Body(ball)->angularVelocity().z, 3.0f, 1e-4f);
  EXPECT_NEAR(Body(ball)->angularVelocity().y, 0.0f, 1e-6f);
  // Half a second at 3 rad/s about z (after a tiny turn about y from the torque step).
  const glm::vec3 x = ball->transform().rotation() * glm::vec3(1, 0, 0);
  // 25 steps at 3 rad/s turn the ball 1.5 rad, taking its x axis to about (0.07, 1.00). The
  // earlier turn about y is only 0.2 * 0.02 = 0.004 rad, inside the tolerance.
  EXPECT_NEAR(x.x, std::cos(1.5f), 0.01f);
  EXPECT_NEAR(x.y, std::sin(1.5f), 0.01f);
}

TEST_F(BodyMotionTest, VelocitySetByCodeMovesTheBodyAndWakesASleepingOne) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  Step(200);  // four seconds at rest: the simulation lets it sleep
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
  Body(ball)->SetVelocity({0, 0, 4});
  // Five steps at speed 4 cover 0.4 at most, so the bound of 0.3 leaves room for friction with the
  // floor.
  Step(5);
  EXPECT_GT(ball->transform().position().z, 0.3f) << "a resting body must take a new velocity";

  GameObject* free = Floating("free", {10, 5, 0});
  Body(free)->SetVelocity({1, -2, 3});
  // One second at (1, -2, 3) from (10, 5, 0) ends at (11, 3, 3).
  Step(50);
  const glm::vec3 p = free->transform().position();
  EXPECT_NEAR(p.x, 11.0f, 1e-3f);
  EXPECT_NEAR(p.y, 3.0f, 1e-3f);
  EXPECT_NEAR(p.z, 3.0f, 1e-3f);
}

TEST_F(BodyMotionTest, MassDecidesWhoGivesWayInAHeadOnHit) {
  GameObject* heavy = Floating("heavy", {0, 0, 0});
  GameObject* light = Floating("light", {0, 0, 3});
  Body(heavy)->SetMass(10.0f);
  Body(heavy)->SetVelocity({0, 0, 5});
  Body(light)->SetVelocity({0, 0, -5});
  // The surfaces start 2 apart and close at 10 per second, so they meet after about 10 steps; the
  // remaining 40 let the pair settle to a common speed.
  Step(50);
  // Dead surfaces: the two move on together at the common speed (10 * 5 - 5) / 11.
  EXPECT_NEAR(Body(heavy)->velocity().z, 45.0f / 11.0f, 0.05f) << "the heavy ball keeps going";
  // Looser than the heavy ball's check: it asks only that the light ball was reversed from -5 and
  // carried along near 4.09.
  EXPECT_GT(Body(light)->velocity().z, 3.5f) << "the light one is turned back";
  EXPECT_NEAR(10.0f * Body(heavy)->velocity().z + Body(light)->velocity().z, 45.0f, 0.05f)
      << "the contact keeps the momentum";
}

struct FreezeCase {
  const char* name;
  // A mask of kFreeze bits, combined with |.
  uint32_t constraints;
  glm::vec3 velocity;
  glm::vec3 expectedVelocity;  // after one second of falling with that start velocity
};

class FreezeTest : public ::testing::TestWithParam<FreezeCase>, public PhysicsScene {};

TEST_P(FreezeTest, FrozenPositionAxesNeitherMoveNorFall) {
  const FreezeCase& c = GetParam();
  GameObject* ball = Ball("ball", {0, 50, 0});
  // The constraint comes before the velocity, and the cases give frozen axes a start speed too.
  // VerticalFrozenFloats sets y to 5 and expects 0, so freezing has to cancel a set speed as well
  // as gravity.
  Body(ball)->SetConstraints(c.constraints);
  Body(ball)->SetVelocity(c.velocity);
  Step(50);
  const glm::vec3 v = Body(ball)->velocity();
  const glm::vec3 p = ball->transform().position();
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], c.expectedVelocity[k], 1e-3f) << "axis " << k;
  // Listed in x, y, z order so that k picks the matching bit, start coordinate and position
  // component.
  const uint32_t bits[3] = {kFreezePositionX, kFreezePositionY, kFreezePositionZ};
  const float start[3] = {0, 50, 0};
  for (int k = 0; k < 3; ++k)
    if (c.constraints & bits[k]) {
      // Compared exactly, because a frozen axis may not drift at all, not even by solver rounding.
      EXPECT_EQ(p[k], start[k]) << "frozen axis " << k << " moved";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(FreezeCase{"None", kFreezeNone, {2, 0, 3}, {2, -9.81f, 3}},
                      FreezeCase{"VerticalFrozenFloats", kFreezePositionY, {2, 5, 3}, {2, 0, 3}},
                      FreezeCase{"LateralFrozen", kFreezePositionX, {2, 0, 3}, {0, -9.81f, 3}},
                      FreezeCase{"LateralAndRotationsFrozen",
                                 kFreezePositionX | kFreezeRotation,
                                 {2, 0, 3},
                                 {0, -9.81f, 3}},
                      FreezeCase{"AllPositionsFrozen",
                                 kFreezePositionX | kFreezePositionY | kFreezePositionZ,
                                 {2, 5, 3},
                                 {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotionTest, FrozenRotationSlidesInsteadOfRollingAndCodeStillPlacesTheBody) {
  Box("floor", {0, -0.5f, 0}, {100, 1, 100});
  GameObject* rolling = Ball("rolling", {-3, 0.5f, 0});
  GameObject* sliding = Ball("sliding", {3, 0.5f, 0});
  // Freezing y as well means the ball is held at its height without the floor, which the check
  // after the teleport relies on.
  Body(sliding)->SetConstraints(kFreezeRotation | kFreezePositionY);
  Body(rolling)->SetVelocity({0, 0, 5});
  Body(sliding)->SetVelocity({0, 0, 5});
  Step(25);
  // A solid sphere sliding at 5 ends up rolling at 5/7 of that speed, about 3.6, which at radius
  // 0.5 is a spin near 7 rad/s.
  EXPECT_GT(glm::length(Body(rolling)->angularVelocity()), 5.0f) << "friction makes it roll";
  EXPECT_EQ(Body(sliding)->angularVelocity(), glm::vec3(0.0f));
  EXPECT_EQ(glm::angle(sliding->transform().rotation()), 0.0f);

  // Code moving the body is not bound by its constraints.
  sliding->transform().SetPosition({3, 2, 0});
  // With y still frozen the ball must stay at the new height of 2, neither falling nor being put
  // back at 0.5.
  Step();
  EXPECT_NEAR(sliding->transform().position().y, 2.0f, 1e-5f);

  Body(sliding)->SetConstraints(kFreezeNone);
  // The drop of 1.5 takes about 28 steps, and the rest lets the ball settle.
  Step(60);
  EXPECT_NEAR(sliding->transform().position().y, 0.5f, 0.01f) << "released, it falls back";
}

TEST_F(BodyMotionTest, KinematicToggleStopsTheBodyAndGravityReturnsAfterwards) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = Ball("ball", {0, 10, 0});
  Step(20);
  ASSERT_LT(Body(ball)->velocity().y, -3.0f);

  Body(ball)->SetKinematic(true);
  EXPECT_EQ(Body(ball)->velocity(), glm::vec3(0.0f)) << "making it kinematic zeroes its velocity";
  // Read right after the switch, so the exact comparisons below catch any leftover fall in the
  // steps that follow.
  const float held = ball->transform().position().y;
  Step(30);
  EXPECT_EQ(ball->transform().position().y, held) << "a kinematic body does not fall";
  // At mass 1 this would add 20 to the speed in one step. The velocity check after the body turns
  // dynamic again would also reveal it, had it been stored for later.
  Body(ball)->AddForce({0, 1000, 0});
  Step(3);
  EXPECT_EQ(ball->transform().position().y, held) << "nor does it take forces";
  // Code moves it: it follows without a velocity spike on anything it touches.
  ball->transform().SetPosition({0, 4, 0});
  Step(2);
  EXPECT_EQ(ball->transform().position().y, 4.0f);

  Body(ball)->SetKinematic(false);
  // Half a second drops the ball about 1.3 from height 4, so it is still in free fall when its
  // speed is read.
  Step(25);
  EXPECT_NEAR(Body(ball)->velocity().y, -9.81f * 0.5f, 0.01f) << "gravity is back";
  Step(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
}

TEST_F(BodyMotionTest, BodyAddedWhileKinematicFallsOnceMadeDynamic) {
  GameObject* ball = Ball("ball", {0, 10, 0});
  // Set before the first step, so the world meets the body as kinematic and has to take it up as a
  // falling one later.
  Body(ball)->SetKinematic(true);
  Step(10);
  EXPECT_EQ(ball->transform().position().y, 10.0f);
  Body(ball)->SetKinematic(false);
  Step(50);
  EXPECT_NEAR(Body(ball)->velocity().y, -9.81f, 1e-3f);
}

// A kinematic body with nothing solid waits outside the simulated world; the trigger it carries
// still rides it, and made dynamic it falls like any body, its trigger with it.
TEST_F(BodyMotionTest, KinematicBodyWithOnlyATriggerCarriesItAndFallsOnceMadeDynamic) {
  Box("gate", {0, 5, 0}, {4, 1, 4}, true);
  GameObject* carrier = scene.CreateObject("carrier");
  carrier->transform().SetPosition({10, 5, 0});
  carrier->AddComponent<Rigidbody>()->SetKinematic(true);
  Box("eye", {0, 0, 0}, {1, 1, 1}, true, carrier);
  Log(carrier, "carrier");
  // The eye is 10 to the side of the gate, so these steps must log nothing.
  Step(5);
  EXPECT_TRUE(TakeLog().empty());
  carrier->transform().SetPosition({0, 5, 0});
  Step(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"carrier trigger-enter gate"}));
  // Two changes land in one step: the eye leaves the gate, its underside now at 11.5 over the
  // gate's top at 5.5, and the body becomes dynamic. The exit must survive that switch.
  carrier->transform().SetPosition({0, 12, 0});
  Body(carrier)->SetKinematic(false);
  const int steps = StepUntil([&] { return !log.empty(); });
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"carrier trigger-exit gate"}))
      << "lifted out of the gate";
  // The exit belongs to the very first step after the lift. More steps would mean the trigger
  // lagged behind its body.
  EXPECT_LE(steps, 1);
  StepUntil([&] { return !log.empty(); });
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"carrier trigger-enter gate"}))
      << "fallen back into it";
  // Falling the 6 units back to the gate gives a speed near 10.8, so this bound shows that gravity
  // really drove the body.
  EXPECT_LT(Body(carrier)->velocity().y, -5.0f);
}

TEST_F(BodyMotionTest, KinematicBodyMovedByCodeShovesABallOutWithoutLaunchingIt) {
  GameObject* paddle = Box("paddle", {0, 0, 0}, {2, 2, 0.5f});
  paddle->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* ball = Floating("ball", {0, 0, 1.0f});
  Log(ball, "ball");
  for (int i = 1; i <= 20; ++i) {
    // Moves 0.1 per step, which would be a speed of 5 if it were read as motion. The paddle's face
    // starts 0.25 short of the ball and reaches it on the third move.
    paddle->transform().SetPosition({0, 0, 0.1f * i});
    Step();
  }
  // Time for a thrown ball to give itself away: at speed 5 it would travel 3 more units, far past
  // the upper bound of 3.0.
  Step(30);
  EXPECT_EQ(paddle->transform().position(), glm::vec3(0, 0, 2.0f)) << "the ball never pushes back";
  // Teleports carry no speed: the ball is moved out of the paddle's face (z 2.25), not thrown.
  EXPECT_GT(ball->transform().position().z, 2.7f);
  EXPECT_LT(ball->transform().position().z, 3.0f);
  EXPECT_LT(std::fabs(Body(ball)->velocity().z), 0.5f);
  const auto log = TakeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "ball collision-enter paddle");
}

TEST_F(BodyMotionTest, TeleportByCodeKeepsVelocities) {
  GameObject* ball = Floating("ball", {0, 0, 0});
  Body(ball)->SetVelocity({0, 0, 10});
  Body(ball)->SetAngularVelocity({2, 0, 0});
  Step(5);
  ball->transform().SetPosition({50, 20, -30});
  Step();
  EXPECT_NEAR(ball->transform().position().x, 50.0f, 1e-5f);
  EXPECT_NEAR(ball->transform().position().y, 20.0f, 1e-5f);
  // The step after the teleport still moves the ball by its old speed, 10 * 0.02 = 0.2, so z ends
  // at -29.8.
  EXPECT_NEAR(ball->transform().position().z, -30.0f + 10.0f * kStep, 1e-4f);
  EXPECT_NEAR(Body(ball)->velocity().z, 10.0f, 1e-4f);
  // The default angular drag is left on here and keeps 0.95 of the spin per second. Six steps are
  // 0.12 s, which leaves about 1.988 of the 2.
  EXPECT_NEAR(Body(ball)->angularVelocity().x, 2.0f * std::pow(0.95f, kStep * 6), 1e-3f);

  // Moving a parent moves the body too.
  GameObject* rig = scene.CreateObject("rig");
  GameObject* inner = Floating("inner", {1, 0, 0});
  inner->SetParent(rig);
  // Lets the world take in the new parent first, so the next step tests the parent's move alone.
  Step();
  rig->transform().SetPosition({0, 7, 0});
  Step();
  EXPECT_NEAR(inner->transform().position().y, 7.0f, 1e-5f);
}

TEST_F(BodyMotionTest, ChildCollidersJoinTheNearestAncestorBody) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  // A dumbbell: a body with no collider of its own and two spheres on grandchildren.
  GameObject* bell = scene.CreateObject("bell");
  bell->transform().SetPosition({0, 3, 0});
  bell->AddComponent<Rigidbody>();
  // The bar has neither body nor collider, so the search from each end must pass over it to reach
  // the bell.
  GameObject* bar = scene.CreateObject("bar", bell);
  for (float x : {-2.0f, 2.0f}) {
    GameObject* end = scene.CreateObject("end", bar);
    end->transform().SetLocalPosition({x, 0, 0});
    end->AddComponent<SphereCollider>(0.5f);
  }
  // A body below a body forms its own body: the inner ball is not part of the dumbbell.
  GameObject* inner = Ball("inner", {0, 0, 0}, 0.5f, bar);
  Body(inner)->SetUseGravity(false);
  Body(inner)->SetConstraints(kFreezePositionX | kFreezePositionY | kFreezePositionZ);
  Step(150);
  // The bell's origin lies level with the centres of its two spheres, so it rests one radius above
  // the floor.
  EXPECT_NEAR(bell->transform().position().y, 0.5f, 0.01f) << "it rests on its two ends";
  EXPECT_NEAR(bell->transform().position().x, 0.0f, 0.01f);
  EXPECT_NEAR(glm::angle(bell->transform().rotation()), 0.0f, 0.01f) << "level on both ends";
  // Two separately counted ends would make this 4, and an inner ball absorbed into the dumbbell
  // would make it 2.
  EXPECT_EQ(world->objectCount(), 3u) << "floor, dumbbell (one compound), inner ball";
}

}  // namespace
