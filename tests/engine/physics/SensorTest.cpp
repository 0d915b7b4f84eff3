// Sensors: triggers kept out of the simulation and tested against the world after each step. They
// must report what a trigger in the simulation reports (same pairs, same sides, same order), follow
// their body as it moves and resizes, forget what leaves the world without an exit, and meet only
// what their layer meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

// A look-ahead box as a bot carries it: its own kinematic body, moved by code.
struct Eye {
  GameObject* object = nullptr;
  // Kept beside the object so that Reach can resize the box, and a test can switch it off, without
  // looking it up each time.
  BoxCollider* box = nullptr;
};

// The `sensor` argument picks between the two kinds of trigger with everything else equal, which
// is what lets the equivalence test build both from one function. Callers pass a size with z 0, so
// the box is a flat plate at the object's origin until Reach gives it a length.
Eye MakeEye(PhysicsScene& s, const char* name, glm::vec3 at, glm::vec3 size, bool sensor) {
  Eye e;
  e.object = s.scene.CreateObject(name);
  e.object->transform().SetPosition(at);
  e.object->AddComponent<Rigidbody>()->SetKinematic(true);
  e.box = e.object->AddComponent<BoxCollider>(size);
  // A sensor is still a trigger, so both flags go together, and both are set before the first step
  // looks at the collider.
  e.box->isTrigger = true;
  e.box->sensor = sensor;
  return e;
}

// The box reaches `length` ahead of its object along z.
void Reach(Eye& e, float length) {
  // Size and centre have to change together. With the centre at half the length the near face
  // stays at the object and only the far face moves: length 9.6 gives centre 4.8 and a span of 0
  // to 9.6. Changing the size alone would also push the near face backwards.
  e.box->size.z = length;
  e.box->center = {0, 0, length * 0.5f};
}

// PhysicsScene is a base, so tests call Box, Ball and Step directly. GoogleTest builds a new
// fixture for each test, so no world, id or log line carries over.
class SensorTest : public ::testing::Test, public PhysicsScene {};

// Walks one eye through a script of moves around a fixed post, one step per move, and compares the
// complete log after each. Both objects are logged, so a missing, extra or one-sided event fails
// at the move that caused it.
TEST_F(SensorTest, EntersStaysAndExitsAsTheBoxMovesAndResizes) {
  GameObject* post = Box("post", {0, 0, 10}, {1, 1, 1});  // near face at z 9.5
  Log(post, "post");
  Eye eye = MakeEye(*this, "eye", {0, 0, 0}, {1, 1, 0}, true);
  Log(eye.object, "eye");

  // One line of the script. `expected` is everything logged during the single step after `act`, so
  // an empty list means the step must be silent.
  struct Move {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  // The post comes first in each pair because it was created before the eye and so has the lower
  // collider id.
  const std::vector<std::string> enter{"post trigger-enter eye", "eye trigger-enter post"};
  const std::vector<std::string> stay{"post trigger-stay eye", "eye trigger-stay post"};
  const std::vector<std::string> exit{"post trigger-exit eye", "eye trigger-exit post"};
  // The moves build on each other: each starts from the position and length the one before left
  // behind. Inserting, removing or reordering one changes what the later ones should report.
  const std::vector<Move> moves{
      {"short of the post", [&] { Reach(eye, 9.4f); }, {}},
      {"grown into it", [&] { Reach(eye, 9.6f); }, enter},
      {"kept there", [] {}, stay},
      {"moved aside, clear of it",
       [&] {
         // Both boxes are 1 wide, so they overlap in x only while their centres are less than 1
         // apart. At 1.1 there is a gap of 0.1; the length is still 9.6, so only the sideways move
         // can cause the exit.
         eye.object->transform().SetPosition({1.1f, 0, 0});
       },
       exit},
      {"moved back to overlap its side",
       [&] {
         // At 0.9 the sides overlap by 0.1 again, and the pair has to count as new after its exit.
         eye.object->transform().SetPosition({0.9f, 0, 0});
       },
       enter},
      {"grown past it", [&] { Reach(eye, 30.0f); }, stay},
      {"moved up over it",
       [&] {
         // Both are 1 high, so 1.2 up leaves a gap of 0.2. The x overlap and the length of 30 are
         // unchanged, which makes height the only reason for the exit.
         eye.object->transform().SetPosition({0.9f, 1.2f, 0});
       },
       exit},
      {"down again",
       [&] {
         eye.object->transform().SetPosition({0.9f, 0, 0});
       },
       enter},
      {"shrunk back", [&] { Reach(eye, 5.0f); }, exit},
      {"moved forward around it",
       [&] {
         // The length is 5 from the previous move, so the box now spans z 8 to 13 and encloses the
         // post's 9.5 to 10.5. Being wholly inside must count as overlap even though no faces
         // cross.
         eye.object->transform().SetPosition({0, 0, 8});
       },
       enter},
      {"moved far beyond",
       [&] {
         eye.object->transform().SetPosition({0, 0, 40});
       },
       exit},
  };
  // Before any Reach the eye has no depth and sits at z 0, far from the post, so these steps must
  // log nothing. Otherwise the first move would be compared with leftovers.
  Step(2);
  ASSERT_TRUE(TakeLog().empty());
  for (const Move& m : moves) {
    m.act();
    Step(1);
    EXPECT_EQ(TakeLog(), m.expected) << m.what;
  }
}

// The eye has no Rigidbody of its own, so its box belongs to the ball's body and has to follow it.
// The bounds on the ball's position check that the sensor is tested at the pose after the step: an
// older pose would report one step late, with the ball already beyond the upper bound.
TEST_F(SensorTest, RidesADynamicBodyAtItsPoseAfterTheStep) {
  Box("post", {0, 0, 10}, {1, 1, 1});
  GameObject* ball = Ball("ball", {0, 0, 0});
  Body(ball)->SetUseGravity(false);
  Body(ball)->SetVelocity({0, 0, 6});
  GameObject* eyeObject = scene.CreateObject("eye", ball);
  auto* box = eyeObject->AddComponent<BoxCollider>(glm::vec3(1, 1, 2));
  box->center = {0, 0, 1};  // z 0..2 ahead of the ball's centre
  box->isTrigger = true;
  box->sensor = true;
  Log(eyeObject, "eye");
  // The front reaches the post's face at 9.5 on the step that takes the ball past 7.5.
  const int steps = StepUntil([&] { return !log.empty(); });
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"eye trigger-enter post"}));
  const float perStep = 6.0f * float(Time::kFixedStep);
  // With a step of 0.02 s the ball moves 0.12 per step, and 7.5 / 0.12 = 62.5, so the enter is due
  // on step 63 with the ball at about 7.56. One step of slack covers rounding.
  EXPECT_NEAR(float(steps), std::ceil(7.5f / perStep), 1.0f);
  EXPECT_GE(ball->transform().position().z, 7.5f - 1e-3f);
  EXPECT_LT(ball->transform().position().z, 7.5f + perStep);
  EXPECT_NEAR(Body(ball)->velocity().z, 6.0f, 1e-4f) << "a sensor pushes nothing";
}

// `worldAxes` is the only thing that differs between the cases; the scene is the same.
struct AxesCase {
  const char* name;
  bool worldAxes;
  const char* expected;  // what the box reaching 10 ahead sees, "" for nothing
};

class SensorAxesTest : public ::testing::TestWithParam<AxesCase>, public PhysicsScene {};

// A look-ahead box on a turned ball: turned with the ball it points elsewhere; keeping the
// world's axes it still looks down the road.
TEST_P(SensorAxesTest, KeepsTheWorldsAxesWhenAskedHoweverItsObjectTurns) {
  // One box lies on each axis the eye could look along, so a wrong orientation reports the other
  // name instead of merely staying silent.
  Box("ahead", {0, 0, 8}, {1, 1, 1});
  Box("aside", {8, 0, 0}, {1, 1, 1});
  GameObject* ball = scene.CreateObject("ball");
  // A quarter turn about y carries +z onto +x. The box, centred 5 ahead and 10 long, then spans x
  // 0 to 10 and covers "aside" at 7.5 to 8.5. With world axes it spans z 0 to 10 and covers
  // "ahead" instead.
  ball->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  GameObject* eyeObject = scene.CreateObject("eye", ball);
  eyeObject->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* box = eyeObject->AddComponent<BoxCollider>(glm::vec3(1, 1, 10));
  box->center = {0, 0, 5};
  box->isTrigger = true;
  box->sensor = true;
  box->worldAxes = GetParam().worldAxes;
  Log(eyeObject, "eye");
  Step(1);
  const auto log = TakeLog();
  if (std::string(GetParam().expected).empty()) {
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
  } else {
    EXPECT_EQ(log, (std::vector<std::string>{GetParam().expected}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, SensorAxesTest,
    ::testing::Values(AxesCase{"TurnsWithItsObject", false, "eye trigger-enter aside"},
                      AxesCase{"KeepsTheWorldsAxes", true, "eye trigger-enter ahead"}),
    [](const auto& info) { return std::string(info.param.name); });

// `back` false takes the thing away and true restores it, so a single function describes both
// halves of a case. Each case uses just the arguments it needs.
struct GoneCase {
  const char* name;
  // Takes something out of the world while the sensor overlaps the post, and puts it back.
  std::function<void(GameObject* post, GameObject* pool, Eye& eye, bool back)> go;
};

class SensorGoneTest : public ::testing::TestWithParam<GoneCase>, public PhysicsScene {};

// Only the eye is logged. The post spans z 2.5 to 3.5, inside the eye's reach of 5, and nothing
// moves during the test, so any change in the log comes from `go` alone.
TEST_P(SensorGoneTest, WhatLeavesWhileInsideIsForgottenWithoutAnExitAndEntersAgain) {
  GameObject* pool = scene.CreateObject("pool");
  GameObject* post = Box("post", {0, 0, 3}, {1, 1, 1}, false, pool);
  Eye eye = MakeEye(*this, "eye", {0, 0, 0}, {1, 1, 0}, true);
  Reach(eye, 5.0f);
  Log(eye.object, "eye");
  Step(2);
  // The overlap has to be established first, or the silence checked below would prove nothing.
  ASSERT_EQ(TakeLog(),
            (std::vector<std::string>{"eye trigger-enter post", "eye trigger-stay post"}));

  GetParam().go(post, pool, eye, false);
  Step(3);
  EXPECT_TRUE(TakeLog().empty()) << "no exit, nothing while away";
  // If the pair were still remembered from before, the first line here would be a stay instead of
  // an enter.
  GetParam().go(post, pool, eye, true);
  Step(2);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"eye trigger-enter post", "eye trigger-stay post"}))
      << "back inside: a fresh enter";
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, SensorGoneTest,
    ::testing::Values(
        GoneCase{"OtherObjectInactive",
                 [](GameObject* post, GameObject*, Eye&, bool back) { post->SetActive(back); }},
        GoneCase{"OtherPooledAway",  // its parent switched off, as a pool returns an object
                 [](GameObject*, GameObject* pool, Eye&, bool back) { pool->SetActive(back); }},
        GoneCase{"OtherColliderDisabled",
                 [](GameObject* post, GameObject*, Eye&, bool back) {
                   post->GetComponent<Collider>()->SetEnabled(back);
                 }},
        GoneCase{"SensorDisabled",
                 [](GameObject*, GameObject*, Eye& eye, bool back) { eye.box->SetEnabled(back); }},
        GoneCase{"SensorObjectInactive", [](GameObject*, GameObject*, Eye& eye,
                                            bool back) { eye.object->SetActive(back); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the order across several pairs, with sensor events mixed in among those of an ordinary
// trigger. Creation order gives the ids far, first, near, ball, second, from lowest to highest,
// and within a pair the lower id is told first.
TEST_F(SensorTest, EventsGoOutInColliderIdOrderWithTheSimulationsOwn) {
  // Created (so numbered) in an order unlike their places along z.
  GameObject* far = Box("far", {0, 0, 4}, {1, 1, 1});
  // Starts as a flat plate at z 0, clear of everything, so the first step logs only the near and
  // ball pair.
  Eye first = MakeEye(*this, "first", {0, 0, 0}, {1, 1, 0}, true);
  // Spans z 1.3 to 2.7 and so overlaps the ball at 2.1 to 2.9. It is a plain trigger, not a
  // sensor, which supplies the simulation's own event.
  GameObject* near = Box("near", {0, 0, 2}, {1, 1, 1.4f}, true);
  GameObject* ball = Ball("ball", {0, 0, 2.5f}, 0.4f);
  Body(ball)->SetUseGravity(false);
  Eye second = MakeEye(*this, "second", {0, 0, 0}, {1, 1, 0}, true);
  for (GameObject* o : {far, first.object, near, ball, second.object}) Log(o, o->name());
  Step(1);
  ASSERT_EQ(TakeLog(),
            (std::vector<std::string>{"near trigger-enter ball", "ball trigger-enter near"}));
  // Both sensors now span z 0 to 5 and cover far, near and ball in the same step. They also
  // overlap each other, yet no first-second pair is expected, since sensors do not report one
  // another.
  Reach(first, 5.0f);
  Reach(second, 5.0f);
  Step(1);
  // Pairs sorted by (lower id, higher id): far-first, far-second, first-near, first-ball,
  // near-ball (the simulation's own trigger pair, staying), near-second, ball-second.
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{
                "far trigger-enter first", "first trigger-enter far", "far trigger-enter second",
                "second trigger-enter far", "first trigger-enter near", "near trigger-enter first",
                "first trigger-enter ball", "ball trigger-enter first", "near trigger-stay ball",
                "ball trigger-stay near", "near trigger-enter second", "second trigger-enter near",
                "ball trigger-enter second", "second trigger-enter ball"}));
}

// `make` builds the other side and also returns the verdict, which keeps each arrangement next to
// its expected result.
struct MeetCase {
  const char* name;
  bool sensorOnBody;  // else a static sensor
  // Makes the other side overlapping the sensor at the origin; returns false if it should not
  // be reported.
  std::function<bool(PhysicsScene& s, GameObject* eye)> make;
};

class SensorMeetTest : public ::testing::TestWithParam<MeetCase>, public PhysicsScene {};

// The sensor is a 2-unit cube at the origin on layer 5. `make` runs before the first step, so
// layers and flags set there are in force when the sensor is first tested.
TEST_P(SensorMeetTest, MeetsOnlyWhatItsLayerMeetsAndNeverItsOwnBody) {
  const MeetCase& c = GetParam();
  GameObject* eye = scene.CreateObject("eye");
  eye->SetLayer(5);
  if (c.sensorOnBody) eye->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* box = eye->AddComponent<BoxCollider>(glm::vec3(2, 2, 2));
  box->isTrigger = true;
  box->sensor = true;
  Log(eye, "eye");
  const bool reported = c.make(*this, eye);
  Step(1);
  const auto log = TakeLog();
  if (reported) {
    ASSERT_FALSE(log.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test. The other
    // object's name differs from case to case and is left out.
    EXPECT_EQ(log[0].rfind("eye trigger-enter ", 0), 0u) << log[0];
  } else {
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SensorMeetTest,
    ::testing::Values(MeetCase{"StaticBox", true,
                               [](PhysicsScene& s, GameObject*) {
                                 s.Box("box", {0.5f, 0, 0}, {1, 1, 1});
                                 return true;
                               }},
                      MeetCase{"DynamicBall", true,
                               [](PhysicsScene& s, GameObject*) {
                                 Body(s.Ball("ball", {0.5f, 0, 0}))->SetUseGravity(false);
                                 return true;
                               }},
                      MeetCase{"LayerTurnedOff", true,
                               [](PhysicsScene& s, GameObject*) {
                                 s.Box("box", {0.5f, 0, 0}, {1, 1, 1})->SetLayer(6);
                                 // The box overlaps exactly as in StaticBox, so the layer pair
                                 // being off is the only reason for silence.
                                 s.world->SetLayerCollision(5, 6, false);
                                 return false;
                               }},
                      MeetCase{"AnotherSensor", true,
                               [](PhysicsScene& s, GameObject*) {
                                 GameObject* o = s.Box("other", {0.5f, 0, 0}, {1, 1, 1}, true);
                                 // With a body on both sides, the missing report cannot be put
                                 // down to two static colliders; the `sensor` flag on the other
                                 // box decides it.
                                 o->AddComponent<Rigidbody>()->SetKinematic(true);
                                 o->GetComponent<Collider>()->sensor = true;
                                 return false;
                               }},
                      MeetCase{"ItsOwnBodysCollider", true,
                               [](PhysicsScene& s, GameObject* eye) {
                                 // Parented to the eye, the part belongs to the eye's own
                                 // Rigidbody, and colliders of one body do not report each other.
                                 s.Box("part", {0.5f, 0, 0}, {1, 1, 1}, false, eye);
                                 return false;
                               }},
                      MeetCase{"StaticSensorAndStaticBox", false,
                               [](PhysicsScene& s, GameObject*) {
                                 // Neither side has a Rigidbody, and two static colliders make no
                                 // pair. The next case swaps in a dynamic ball, and the same
                                 // static sensor does report it.
                                 s.Box("box", {0.5f, 0, 0}, {1, 1, 1});
                                 return false;
                               }},
                      MeetCase{"StaticSensorAndDynamicBall", false,
                               [](PhysicsScene& s, GameObject*) {
                                 Body(s.Ball("ball", {0.5f, 0, 0}))->SetUseGravity(false);
                                 return true;
                               }},
                      MeetCase{"CompoundChild", true,
                               [](PhysicsScene& s, GameObject*) {
                                 // A body of two boxes; only the far one reaches the sensor.
                                 GameObject* body = s.scene.CreateObject("body");
                                 body->transform().SetPosition({4, 0, 0});
                                 body->AddComponent<Rigidbody>()->SetUseGravity(false);
                                 body->AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
                                 // The position is relative to the parent: 4 - 3 = 1, so the arm
                                 // spans x 0.5 to 1.5 and reaches into the sensor. The body's own
                                 // box at 3.5 to 4.5 does not, so each collider of the body has to
                                 // be tested, not just the first.
                                 s.Box("arm", {-3, 0, 0}, {1, 1, 1}, false, body);
                                 return true;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the world's objects before and after adding a sensor and a ball together. The ball shows
// that the count does react to a new collider, so a rise of exactly one means that the sensor was
// left out.
TEST_F(SensorTest, StaysOutOfTheSimulationAndItsQueries) {
  Box("post", {0, 0, 0}, {1, 1, 1});
  Step(1);
  const size_t before = world->objectCount();
  GameObject* eye = Box("eye", {0, 0, 0}, {3, 3, 3}, true);
  eye->GetComponent<Collider>()->sensor = true;
  GameObject* ball = Ball("ball", {0, 0, 1});
  Body(ball)->SetUseGravity(false);
  Step(1);
  EXPECT_EQ(world->objectCount(), before + 1) << "only the ball joined the simulation";
  std::vector<Collider*> hits;
  // The sensor is centred on the queried box, so it would surely be among the hits if queries
  // could see it.
  world->OverlapBox({0, 0, 0}, {2, 2, 2}, glm::quat(1, 0, 0, 0), PhysicsWorld::kAllLayers, hits);
  EXPECT_EQ(hits.size(), 2u) << "the post and the ball, not the sensor";
  for (Collider* c : hits) EXPECT_NE(c->gameObject(), eye);
}

// The same scene twice, once with the look-ahead box in the simulation and once as a sensor: a
// kinematic eye sweeping down a field of solid boxes, triggers and balls reports the same events.
TEST(SensorEquivalence, ReportsWhatATriggerInTheSimulationReports) {
  // Builds the whole scene afresh for each run, in the same order, so ids match and the two logs
  // can be compared line by line. Only the flag passed to MakeEye differs.
  auto run = [](bool sensor) {
    PhysicsScene s;
    for (int i = 0; i < 12; ++i) {
      // Remainders of i * 7 by 5 scatter the objects over x -2 to 2 without random numbers: i = 0,
      // 1, 2, 3 give -2, 0, 2, -1. By i % 3 they alternate between solid box, trigger box and
      // ball.
      const float x = float((i * 7) % 5) - 2.0f, z = 4.0f + 3.3f * float(i);
      GameObject* o =
          i % 3 == 2 ? s.Ball("b" + std::to_string(i), {x, 0.3f, z}, 0.45f)
                     : s.Box("s" + std::to_string(i), {x, 0.2f, z}, {1.3f, 1, 0.9f}, i % 3 == 1);
      if (i % 3 == 2) Body(o)->SetUseGravity(false);
      s.Log(o, o->name());
    }
    Eye eye = MakeEye(s, "eye", {0.3f, 0, 0}, {1.5f, 1, 0}, sensor);
    s.Log(eye.object, "eye");
    for (int step = 0; step < 80; ++step) {
      // The eye grows by 0.37 a step until it is 9 long at step 19, while it also weaves sideways
      // and advances 0.53 a step. Growth, sideways movement and travel all get to start and end
      // overlaps.
      Reach(eye, std::min(2.0f + 0.37f * float(step), 9.0f));
      eye.object->transform().SetPosition(
          {0.3f + 0.8f * std::sin(0.21f * float(step)), 0, 0.53f * float(step)});
      s.Step(1);
    }
    return s.TakeLog();
  };
  const auto inWorld = run(false);
  // Guards against an empty agreement: two runs that reported nothing would also be equal. s4 is
  // one of the trigger boxes, at x 1 and z 17.2, inside the eye's path.
  EXPECT_GT(std::count(inWorld.begin(), inWorld.end(), std::string("eye trigger-enter s4")), 0);
  EXPECT_EQ(run(true), inWorld);
}

}  // namespace
