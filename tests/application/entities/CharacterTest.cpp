// The player's ball: fly height and speed, the invulnerability blink, passing through shapes,
// the crash outcome and the finish line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EntityScene.h"
#include "application/entities/BallFly.h"
#include "application/entities/BallShield.h"
#include "application/entities/Character.h"
#include "application/entities/Event.h"
#include "application/entities/Shape.h"
#include "application/scene/BallPrefabs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "framework/post/Grayscale.h"

namespace {

using namespace Corvel::Application::Entities;
using EntityTest::EntityScene;
using EntityTest::State;

// Drives the player's ball through flight, protection, crashes, the finish line and camera
// markers, mostly by calling its handlers directly and then letting scene time pass. Outcomes are
// read from the ball, its rigid body and renderer, and from the recorded state changes and native
// calls of the entity scene. Crashes and finishes take effect only about a second later, so tests
// look both before and after that delay. Two clocks matter: flight and invulnerability time drop
// by 0.02 each frame, while fly speed and the delays follow frame time.
TEST(CharacterFly, HeightProfile) {
  struct Case {
    float flyTime, height;
  };
  // Height changes by 1.5 per unit of fly time over the first and last 2 units and stays at 3.5
  // between. At 9.98 that gives 0.5 + 0.02 * 1.5 = 0.53, and at 0.1 it gives 0.5 + 0.1 * 1.5 =
  // 0.65. Time below zero, the last step's overshoot, must still give the resting 0.5.
  for (const Case c : {Case{10.0f, 0.5f}, Case{9.98f, 0.53f}, Case{9.0f, 2.0f}, Case{8.0f, 3.5f},
                       Case{5.0f, 3.5f}, Case{2.01f, 3.5f}, Case{2.0f, 3.5f}, Case{1.0f, 2.0f},
                       Case{0.1f, 0.65f}, Case{0.0f, 0.5f}, Case{-0.02f, 0.5f}}) {
    EXPECT_NEAR(Character::FlyHeight(c.flyTime), c.height, 1e-4) << c.flyTime;
  }
}

// Gives each test a started scene with a live ball at its resting height of 0.5 and at z 10. The
// controller is not put into GAME here, so tests that need a running race set that state
// themselves.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grey = s.camera->gameObject()->AddComponent<Corvel::Post::Grayscale>();
    Corvel::Application::SceneData::BuildBalls(s.scene, *s.controller);
    // BuildBalls creates the character and hands it to the controller, so the pointer can be read
    // only after that call.
    ball = s.controller->character;
    s.scene.Start();
    s.Frames(1);
    ball->Create(true);
    ball->gameObject()->transform().SetLocalPosition({0, 0.5f, 10});
    s.Frames(1);
  }
  Engine::Rigidbody* Body() { return ball->gameObject()->GetComponent<Engine::Rigidbody>(); }
  bool Visible() { return ball->gameObject()->GetComponent<Engine::MeshRenderer>()->enabled(); }
  // Places a tagged obstacle with a box collider and runs one frame before returning it. That
  // frame also advances the ball's own timers.
  Shape* ShapeAt(float y, float z) {
    auto* shape = s.Make<Shape>("shape");
    shape->gameObject()->SetTag("SHAPE");
    shape->gameObject()->AddComponent<Engine::BoxCollider>();
    shape->gameObject()->transform().SetLocalPosition({0, y, z});
    s.Frames(1);
    return shape;
  }
  EntityScene s;
  Character* ball = nullptr;
  Corvel::Post::Grayscale* grey = nullptr;
  const Engine::Contact none{};
};

TEST_F(CharacterTest, FlyLiftsTheBallAndAddsDecayingSpeed) {
  ball->maxFlySpeed = 20;
  ball->decreaseFly = 2;
  ball->speed = 30;
  ball->boost = 0;
  ball->StarFly();
  EXPECT_TRUE(ball->IsInFly());
  EXPECT_NEAR(ball->transform().position().y, 0.53f, 1e-4) << "first height at once";
  // The first step already wears off one frame's worth of fly speed.
  EXPECT_NEAR(ball->GetSpeed(), 50.0, 0.05);
  // The profile sets the height during a flight, so the body's vertical position is frozen to keep
  // gravity and contacts from moving it.
  EXPECT_EQ(Body()->constraints(), uint32_t(Engine::kFreezePositionY));
  ASSERT_NE(ball->ballFly, nullptr);
  EXPECT_TRUE(ball->ballFly->states.create);
  s.Seconds(5.0);  // 300 frames: 6 units of fly time, 5 s of frame time
  // Fly speed decays by frame time: 20 - 2 * 5 = 10. Fly time is at 10 - 0.02 - 6 = 3.98 by now,
  // still on the level stretch at 3.5.
  EXPECT_NEAR(ball->flySpeed, 10.0f, 0.05f);
  EXPECT_NEAR(ball->transform().position().y, 3.5f, 1e-4);
  EXPECT_EQ(ball->ballFly->transform().position(), ball->transform().position())
      << "the effect follows the ball";
}

// Each frame takes 0.02 off the 10 units of fly time, however long the frame lasts, so a flight is
// 10 / 0.02 = 500 frames at every rate tried. That is about 16.7 s at 30 frames a second and 3.5 s
// at 144.
TEST(CharacterFlyLength, CountedInPhysicsStepsWhateverTheFrameRate) {
  std::vector<int> lengths;
  for (const double fps : {30.0, 60.0, 144.0}) {
    EntityScene s;
    Corvel::Application::SceneData::BuildBalls(s.scene, *s.controller);
    Character* ball = s.controller->character;
    s.scene.Start();
    s.Frames(1);
    ball->Create(true);
    ball->StarFly();
    int frames = 1;  // StarFly runs the first step
    // The limit of 1000 makes a flight that never ends fail the length check instead of hanging
    // the test.
    while (ball->IsInFly() && frames < 1000) {
      s.Frames(1, 1.0 / fps);
      ++frames;
    }
    lengths.push_back(frames);
    EXPECT_FALSE(ball->ballFly->states.create);
    EXPECT_EQ(ball->gameObject()->GetComponent<Engine::Rigidbody>()->constraints(),
              uint32_t(Engine::kFreezeNone));
  }
  // One frame of slack covers rounding, as repeated subtraction of 0.02 may end just above or just
  // below zero. The rates must still agree exactly, since they subtract the same steps.
  EXPECT_NEAR(lengths[0], 500, 1);
  EXPECT_EQ(lengths[1], lengths[0]);
  EXPECT_EQ(lengths[2], lengths[0]);
}

TEST_F(CharacterTest, InvulnerabilityBlinksAndEndsVisible) {
  ball->ReviveWuDi();
  EXPECT_FLOAT_EQ(ball->wudiTime, 5.0f);
  // wudiTime after each frame: 4.98 (shown), 4.96 (shown), 4.94 (hidden), 4.92 (hidden).
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    s.Frames(1);
    seen.push_back(Visible());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
  bool hiddenOnce = false;
  // Runs through the whole blink to its end. If time ran out in a hidden phase and nothing turned
  // the renderer back on, the ball would stay invisible.
  while (ball->wudiTime > 0.0f) {
    s.Frames(1);
    hiddenOnce = hiddenOnce || !Visible();
  }
  EXPECT_TRUE(hiddenOnce);
  EXPECT_TRUE(Visible()) << "shown again when the protection runs out";
}

TEST_F(CharacterTest, ProtectedBallPassesThroughShapesForATenthOfASecond) {
  struct Case {
    const char* name;
    bool fly;
    float wudi;
    bool survives;
  };
  for (const Case c : {Case{"flying", true, 0, true}, Case{"invulnerable", false, 2, true},
                       Case{"unprotected", false, 0, false}}) {
    ball->Create(true);
    // Ends the flight left over from the previous case, so that the invulnerable case is protected
    // by its timer alone and the last case by nothing.
    ball->StopFly();
    ball->wudiTime = c.wudi;
    if (c.fly) ball->StarFly();
    Shape* shape = ShapeAt(0.0f, 11.0f);
    auto* box = shape->gameObject()->GetComponent<Engine::BoxCollider>();
    // The contact is made by hand and passed straight to the handler, so the result does not
    // depend on the physics world finding a collision.
    ball->OnCollisionEnterWithShape(Engine::Contact{box, shape->gameObject(), false}, shape);
    EXPECT_EQ(ball->states.create, c.survives) << c.name;
    if (!c.survives) continue;
    EXPECT_FALSE(box->enabled()) << c.name;
    EXPECT_EQ(ball->lastShape, shape);
    s.Seconds(0.05);
    EXPECT_FALSE(box->enabled()) << c.name;
    // 0.05 + 0.1 = 0.15 s since the crash, past the tenth of a second for which the collider stays
    // off.
    s.Seconds(0.1);
    EXPECT_TRUE(box->enabled()) << c.name;
  }
}

// Each shield in stock takes one crash: the ball passes through, the bubble that shows the stock
// stays while shields are left, and with none left the next crash breaks the ball.
TEST_F(CharacterTest, AShieldTakesOneCrashEach) {
  ASSERT_NE(ball->ballShield, nullptr);
  s.controller->state = State::GAME;
  s.counter.values.tutorial = 2;
  s.counter.values.shield = 2;
  s.Frames(1);
  EXPECT_TRUE(ball->ballShield->states.create) << "the bubble shows the shields in stock";
  const int32_t left[] = {1, 0};
  for (int32_t expected : left) {
    Shape* shape = ShapeAt(0.0f, 11.0f);
    auto* box = shape->gameObject()->GetComponent<Engine::BoxCollider>();
    ball->OnCollisionEnterWithShape(Engine::Contact{box, shape->gameObject(), false}, shape);
    EXPECT_TRUE(ball->states.create);
    EXPECT_EQ(s.counter.values.shield, expected);
    // The stock is saved as soon as a shield is spent, so the stored value must match the one in
    // memory after each crash.
    EXPECT_EQ(Engine::Prefs::Instance().GetInt("counter.values.shield"), expected);
    EXPECT_FALSE(box->enabled()) << "passed through";
    // The same obstacle's other blocks, a moment later, cost nothing more.
    Shape* next = ShapeAt(0.0f, 11.5f);
    auto* nextBox = next->gameObject()->GetComponent<Engine::BoxCollider>();
    ball->OnCollisionEnterWithShape(Engine::Contact{nextBox, next->gameObject(), false}, next);
    EXPECT_EQ(s.counter.values.shield, expected);
    // Lets the cover from the spent shield run out. A crash still under that cover would cost
    // nothing, and the next round expects one shield fewer.
    s.Seconds(1.0);
  }
  EXPECT_FALSE(ball->ballShield->states.create) << "no shield left, no bubble";
  Shape* last = ShapeAt(0.0f, 11.0f);
  auto* box = last->gameObject()->GetComponent<Engine::BoxCollider>();
  ball->OnCollisionEnterWithShape(Engine::Contact{box, last->gameObject(), false}, last);
  EXPECT_FALSE(ball->states.create);
}

// A shape deeper than a tenth of a second of travel: its collider waits until the ball is out of
// it, so it never closes around the ball and holds it wedged for the rest of the race.
TEST_F(CharacterTest, APassedShapeComesBackOnlyOnceTheBallIsOutOfIt) {
  ball->Create(true);
  ball->StarFly();
  Shape* shape = ShapeAt(0.0f, 12.0f);
  auto* box = shape->gameObject()->GetComponent<Engine::BoxCollider>();
  box->size = {4.0f, 4.0f, 6.0f};  // from z 9 to 15: the ball at z 10 is inside
  ball->OnCollisionEnterWithShape(Engine::Contact{box, shape->gameObject(), false}, shape);
  ASSERT_FALSE(box->enabled());
  // The ball's radius is 0.5, so at z 15.4 its rear is at 14.9, still inside the box that ends at
  // 15. At 15.6 the rear is at 15.1 and clear.
  for (float z : {10.0f, 12.0f, 15.4f}) {
    ball->gameObject()->transform().SetLocalPosition({0, 0.5f, z});
    // Three times the usual tenth of a second, so only the overlap can be what keeps the collider
    // off.
    s.Seconds(0.3);
    EXPECT_FALSE(box->enabled()) << "the ball at z " << z << " still reaches into the shape";
  }
  ball->gameObject()->transform().SetLocalPosition({0, 0.5f, 15.6f});
  s.Seconds(0.15);
  EXPECT_TRUE(box->enabled());
}

TEST_F(CharacterTest, CrashLeadsToReviveUntilThreeRevivesWereUsed) {
  struct Case {
    int32_t revives;
    State outcome;
    const char* type;
  };
  for (const Case c : {Case{0, State::REVIVE, "1"}, Case{1, State::REVIVE, "1"},
                       Case{2, State::REVIVE, "1"}, Case{3, State::FINISH, "2"}}) {
    // The previous case's crash destroyed the ball, so it is created again, and the recorded
    // changes and calls are cleared to count this case alone.
    ball->Create(true);
    s.controller->changes.clear();
    s.controller->state = State::GAME;
    s.native.calls.clear();
    s.counter.reviveTime = c.revives;
    ball->StarFly();
    ball->Destroy(true);
    EXPECT_FALSE(ball->IsInFly()) << "a crash ends the fly";
    s.Seconds(0.9);
    EXPECT_TRUE(s.controller->changes.empty()) << "the outcome waits a second";
    s.Seconds(0.2);
    EXPECT_EQ(s.controller->changes, std::vector<State>{c.outcome}) << c.revives;
    ASSERT_EQ(s.native.calls.size(), 1u);
    EXPECT_EQ(s.native.calls[0].first, "ReportEvent");
    EXPECT_EQ(s.native.calls[0].second, (std::vector<std::string>{"game_over", c.type, ""}));
  }
}

TEST_F(CharacterTest, FallingOffTheTrackIsACrash) {
  s.controller->state = State::GAME;
  // Nothing is hit here: being this far below the road during a race is enough to destroy the
  // ball.
  ball->gameObject()->transform().SetLocalPosition({0, -10.5f, 50});
  s.Frames(2, 0.02);
  EXPECT_FALSE(ball->states.create);
  s.Seconds(1.1);
  EXPECT_EQ(s.controller->changes, std::vector<State>{State::REVIVE});
}

TEST_F(CharacterTest, GreyFadeOnlyWhenTheRunWasNotRevived) {
  for (const bool fresh : {false, true}) {
    ball->Create(true);
    grey->SetIntensity(0.0f);
    // This flag decides the fade: when set, the crash takes the grey from 0 to 1, and when clear
    // the grey stays at 0.
    s.counter.reset = fresh;
    ball->Destroy(true);
    s.Seconds(1.1);
    EXPECT_FLOAT_EQ(grey->intensity, fresh ? 1.0f : 0.0f) << fresh;
  }
}

TEST_F(CharacterTest, FinishLineStopsTheRaceThenFinishesASecondLater) {
  s.race.length = 100;
  s.controller->state = State::GAME;
  ball->speed = 30;
  ball->StarFly();
  ball->gameObject()->transform().SetLocalPosition({0, 0.5f, 99});
  s.Frames(2, 0.02);
  EXPECT_EQ(s.controller->state, State::GAME) << "below the line the race goes on";
  EXPECT_GE(Body()->velocity().z, 30.0f) << "the forward velocity was forced";
  // Puts the ball exactly on the line, at flight height, to show that reaching the length counts
  // and that a flying ball finishes too.
  ball->gameObject()->transform().SetLocalPosition({0, 3.5f, 100});
  s.Frames(2, 0.02);
  EXPECT_EQ(s.controller->state, State::NONE);
  EXPECT_TRUE(s.controller->changes.empty()) << "set directly, without a state change";
  EXPECT_FALSE(ball->IsInFly()) << "the fly ends at the line";
  EXPECT_TRUE(ball->states.create) << "a finished ball is not destroyed";
  const double speed = ball->speed;
  s.Seconds(0.9);
  EXPECT_TRUE(s.controller->changes.empty());
  EXPECT_EQ(ball->speed, speed) << "no physics step does anything after the line";
  s.Seconds(0.2);
  EXPECT_EQ(s.controller->changes, std::vector<State>{State::FINISH});
}

// Sideways velocity is cleared, vertical is kept, and forward becomes the larger of the current
// value and the target. With a target of 25, a forward 40 stays 40 and -20 becomes 25.
TEST_F(CharacterTest, ForwardVelocityHasNoSidewaysPartAndNeverDropsBelowTarget) {
  s.controller->state = State::GAME;
  ball->speed = 25;
  Body()->SetVelocity({4, 1, 40});
  ball->UpdateVelocity();
  EXPECT_EQ(Body()->velocity(), glm::vec3(0, 1, 40)) << "faster than the target: kept";
  Body()->SetVelocity({4, 1, -20});
  ball->UpdateVelocity();
  EXPECT_EQ(Body()->velocity(), glm::vec3(0, 1, 25)) << "a push backwards is undone";
}

TEST_F(CharacterTest, ScenarioFiveMarkersMoveTheCameraRig) {
  struct Case {
    Event::Type type;
    float rigY;
  };
  // The cases share one rig, so their order matters: the two unrelated markers must leave it at
  // the -1.2 set by the first, and the last brings it back to 0.
  for (const Case c :
       {Case{Event::Type::SCENARIO_5_START, -1.2f}, Case{Event::Type::NONE, -1.2f},
        Case{Event::Type::SCENARIO_1_START, -1.2f}, Case{Event::Type::SCENARIO_5_FINISH, 0.0f}}) {
    Event e;
    e.type = c.type;
    ball->OnTriggerEnterWithEvent(nullptr, &e);
    s.Seconds(0.6);
    EXPECT_NEAR(s.rig->transform().localPosition().y, c.rigY, 1e-4) << int(c.type);
  }
}

TEST_F(CharacterTest, MarkerDuringARigMoveReplacesIt) {
  Event start, finish;
  start.type = Event::Type::SCENARIO_5_START;
  finish.type = Event::Type::SCENARIO_5_FINISH;
  ball->OnTriggerEnterWithEvent(nullptr, &start);
  s.Seconds(0.6);
  ball->OnTriggerEnterWithEvent(nullptr, &finish);
  // Stops partway through the move back to 0, so the next marker arrives while the rig is still
  // moving. If the old move kept running beside the new one, it could pull the rig away from -1.2.
  s.Seconds(0.2);
  ball->OnTriggerEnterWithEvent(nullptr, &start);
  s.Seconds(0.6);
  EXPECT_NEAR(s.rig->transform().localPosition().y, -1.2f, 1e-4);
}

}  // namespace
