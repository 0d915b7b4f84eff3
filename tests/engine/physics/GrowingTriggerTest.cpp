// A trigger carried by a body whose size and place change every step, as a ball's look-ahead box
// does: the world takes the new size at once each step, reports the obstacle when the box reaches
// it, never pushes anything, and starts from nothing again after the trigger was switched off.
// A sensor (kept out of the simulation) behaves the same.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

struct EyeCase {
  const char* name;
  bool sphere;
  bool sensor;
};

class GrowingTriggerTest : public ::testing::TestWithParam<EyeCase>, public PhysicsScene {
 protected:
  // A ball rolling along z without gravity and a trigger child that looks ahead of it; the
  // trigger's reach (box length or sphere radius) grows by `grow` every step.
  void SetUp() override {
    Box("post", {0, 0.5f, 12}, {1, 1, 1});
    ball = Ball("ball", {0, 0.5f, 0});
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 2});
    rb->angularDrag = 0;
    eyeObject = scene.CreateObject("eye", ball);
    if (GetParam().sphere) {
      sphere = eyeObject->AddComponent<SphereCollider>(0.1f);
      eye = sphere;
    } else {
      box = eyeObject->AddComponent<BoxCollider>(glm::vec3(0.5f, 0.5f, 0.0f));
      eye = box;
    }
    eye->isTrigger = true;
    eye->sensor = GetParam().sensor;
    Log(eyeObject, "eye");
  }

  void SetReach(float reach) {
    if (sphere) {
      sphere->radius = reach;
    } else {
      box->size.z = reach;
      box->center = glm::vec3(0, 0, reach * 0.5f);
    }
  }

  // Grows the trigger by `grow` a step until it reports something; returns the steps taken.
  int GrowUntilSeen(float& reach, float grow) {
    return StepUntil([&] {
      if (!log.empty()) return true;
      reach += grow;
      SetReach(reach);
      // The ball rolls; the trigger keeps looking straight ahead, moved by code every step.
      eyeObject->transform().SetRotation(glm::quat(1, 0, 0, 0));
      return false;
    });
  }

  GameObject* ball = nullptr;
  GameObject* eyeObject = nullptr;
  Collider* eye = nullptr;
  BoxCollider* box = nullptr;
  SphereCollider* sphere = nullptr;
};

TEST_P(GrowingTriggerTest, SeesThePostWhenItsReachArrivesAndAgainAfterBeingSwitchedOff) {
  float reach = 0.1f;
  const int steps = GrowUntilSeen(reach, 0.1f);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"eye trigger-enter post"}));
  // Box and sphere both reach from the ball's centre to z + reach; the post's near face is at
  // 11.5. Reach grows faster than the ball rolls, so the post is seen well before the ball nears.
  const float z = ball->transform().position().z;
  EXPECT_LT(z, 6.0f) << steps;
  EXPECT_NEAR(z + reach, 11.5f, 0.25f) << "the latest reach counts";
  EXPECT_NEAR(Body(ball)->velocity().z, 2.0f, 1e-4f) << "a trigger pushes nothing";

  // Shrunk back: the post leaves it.
  SetReach(0.1f);
  Step(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"eye trigger-exit post"}));

  // Switched off and on again: nothing is left of its old state, it has to reach the post anew.
  eye->SetEnabled(false);
  Step(3);
  EXPECT_TRUE(TakeLog().empty());
  reach = 0.1f;
  SetReach(reach);
  eye->SetEnabled(true);
  Step(1);
  EXPECT_TRUE(TakeLog().empty()) << "a small trigger far from the post";
  GrowUntilSeen(reach, 0.2f);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"eye trigger-enter post"}));
  EXPECT_NEAR(ball->transform().position().z + reach, 11.5f, 0.45f);
  EXPECT_NEAR(Body(ball)->velocity().z, 2.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GrowingTriggerTest,
                         ::testing::Values(EyeCase{"Box", false, false},
                                           EyeCase{"Sphere", true, false},
                                           EyeCase{"BoxSensor", false, true},
                                           EyeCase{"SphereSensor", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
