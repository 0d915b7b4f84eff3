// The ball's movement model: target speed, speed and boost over a step, the push between balls,
// plane and trampoline states, shape crashes, the position checks and the destruction burst.
#include <gtest/gtest.h>

#include <string>

#include "EntityScene.h"
#include "application/entities/Ball.h"
#include "application/entities/BallTrail.h"
#include "application/entities/Shape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Pool.h"
#include "framework/helpers/NodeColor.h"

namespace {

using namespace Corvel::Application::Entities;
using EntityTest::EntityScene;
using EntityTest::State;

// Puts balls into a small test scene, sets their fields by hand and calls one movement or contact
// method at a time, so a result can be traced to that call. The usual order is to create the
// objects, start the scene for one frame, set speeds, velocity or race state, and then call the
// method. Table tests whose rows push or destroy a ball build a fresh scene per row, while the
// others reuse the fixture's scene. Destruction is read from states.create turning false, and the
// burst from the counts of two pools that must be attached before the ball dies.
Ball* MakeBall(EntityScene& s, const std::string& name, glm::vec3 at) {
  Engine::GameObject* o = s.scene.CreateObject(name);
  o->SetTag("BALL");
  o->AddComponent<Engine::Rigidbody>();
  auto* b = o->AddComponent<Ball>();
  b->controller = s.controller;
  // No test here calls Create on these balls, yet they are expected to be alive after the start,
  // so the flag has to be set before the scene starts.
  b->autocreate = true;
  o->transform().SetLocalPosition(at);
  return b;
}

// Velocities have to be set after this call, because a ball's creation resets them.
void Start(EntityScene& s) {
  s.scene.Start();
  s.Frames(1);
}

// Needs a Rigidbody on the ball's object, since the component pointer is used without a check;
// MakeBall adds one.
glm::vec3 Velocity(Ball* b) {
  return b->gameObject()->GetComponent<Engine::Rigidbody>()->velocity();
}

// An empty contact for calling handlers directly. It carries no collider and no object, so it
// suits handlers that can decide from the ball itself and the second argument.
const Engine::Contact none{};

class BallTest : public ::testing::Test {
 protected:
  // The leading :: is required: inside the class this member hides the free function of the same
  // name, and an unqualified call would find the two-argument member and fail to compile.
  Ball* MakeBall(const std::string& name, glm::vec3 at) { return ::MakeBall(s, name, at); }
  void Start() { ::Start(s); }
  EntityScene s;
};

TEST_F(BallTest, TargetSpeedIsBasePlusBoostPlusFly) {
  Ball* b = MakeBall("b", {0, 0.5f, 10});
  b->speed = 20.0;
  b->boost = 5.0;
  EXPECT_DOUBLE_EQ(b->GetSpeed(), 25.0);
  b->flySpeed = 7.5f;
  EXPECT_DOUBLE_EQ(b->GetSpeed(), 32.5);
}

TEST_F(BallTest, OneStepOfSpeedRiseAndBoostDecay) {
  struct Case {
    double speed, boost;
    float maxSpeed, increase, decrease;
    double wantSpeed, wantBoost;
  };
  const Case cases[] = {
      {20, 5, 40, 10, 10, 20.2, 4.8},  // both move by rate x 0.02
      {20, 0.1, 40, 0, 10, 20, 0},     // the boost stops at 0, never negative
      {40, 0, 40, 10, 0, 40, 0},       // at the cap the speed stays
      {55, 0, 40, 10, 0, 40, 0},       // above the cap it drops to it at once
  };
  Ball* b = MakeBall("b", {0, 0.5f, 10});
  Start();
  for (const Case& c : cases) {
    b->speed = c.speed;
    b->boost = c.boost;
    b->maxSpeed = c.maxSpeed;
    b->increaseSpeed = c.increase;
    b->decreaseBoost = c.decrease;
    b->UpdateSpeed();
    EXPECT_NEAR(b->speed, c.wantSpeed, 1e-5) << c.speed;
    EXPECT_NEAR(b->boost, c.wantBoost, 1e-6) << c.boost;
    // The tolerance above would accept a tiny negative boost, so the lower bound gets its own
    // exact check.
    EXPECT_GE(b->boost, 0.0);
  }
}

// Goes through PhysicsTick and not UpdateSpeed, because the race state is checked on that path.
TEST_F(BallTest, SpeedsChangeOnlyDuringARace) {
  Ball* b = MakeBall("b", {0, 0.5f, 10});
  b->maxSpeed = 50;
  b->increaseSpeed = 10;
  b->decreaseBoost = 10;
  Start();
  for (State st : {State::MENU, State::NONE, State::FINISH, State::REVIVE, State::GAME}) {
    s.controller->state = st;
    // Both values are restored for each state, otherwise a change made under one state would be
    // counted against the next.
    b->speed = 20;
    b->boost = 5;
    b->PhysicsTick();
    // Exact comparison is right here: a step that does nothing leaves the values bit for bit the
    // same. Using "or" means a state outside the race must leave both alone.
    const bool moved = b->speed != 20.0 || b->boost != 5.0;
    EXPECT_EQ(moved, st == State::GAME) << int(st);
  }
}

// The push follows the unit vector from the pusher to the other ball. In the pushed rows its x is
// scaled by 10 and its z by 60, and y is set to 0. Height still counts in the length: for the
// offset (1, 1, 0) the unit x is 0.707, so the sideways push is 7.07 and not 10.
TEST(BallPush, FasterBallPushesTheSlowerOne) {
  struct Case {
    double mine, theirs;
    glm::vec3 otherAt;
    bool pushed;
    glm::vec3 velocity;
  };
  const float r = 1.0f / std::sqrt(2.0f);
  const Case cases[] = {
      {30, 30, {0, 0.5f, 11}, false, {}},                  // equal speeds push nobody
      {25, 30, {0, 0.5f, 11}, false, {}},                  // the slower one pushes nobody
      {30, 20, {0, 0.5f, 11}, true, {0, 0, 60}},           // straight ahead: thrown forward
      {30, 20, {0, 0.5f, 9}, true, {0, 0, -60}},           // behind: thrown backward
      {30, 20, {1, 0.5f, 11}, true, {10 * r, 0, 60 * r}},  // diagonal
      {30, 20, {1, 1.5f, 10}, true, {10 * r, 0, 0}},       // height never lifts the other
  };
  for (const Case& c : cases) {
    EntityScene s;
    Ball* me = ::MakeBall(s, "me", {0, 0.5f, 10});
    Ball* other = ::MakeBall(s, "other", c.otherAt);
    Start(s);
    me->speed = c.mine;
    other->speed = c.theirs;
    // A recognisable starting velocity. Rows without a push must still read it, and rows with one
    // must show that it was replaced and not added to, since a leftover 2 in y would fail.
    other->gameObject()->GetComponent<Engine::Rigidbody>()->SetVelocity({1, 2, 3});
    me->OnCollisionEnterWithBall(none, other);
    const glm::vec3 v = Velocity(other);
    const glm::vec3 want = c.pushed ? c.velocity : glm::vec3(1, 2, 3);
    EXPECT_NEAR(v.x, want.x, 1e-4) << c.mine << " vs " << c.theirs;
    EXPECT_NEAR(v.y, want.y, 1e-4);
    EXPECT_NEAR(v.z, want.z, 1e-4);
    EXPECT_EQ(Velocity(me), glm::vec3(0.0f)) << "the pusher keeps its own velocity";
  }
}

// The ball's centre is at y 0.5 and only the shape's origin height varies. Equal heights still
// destroy the ball; 0.51 is enough to spare it.
TEST(BallShape, ShapeDestroysTheBallUnlessItsOriginIsAbove) {
  struct Case {
    float shapeY;
    bool destroyed;
  };
  for (const Case c : {Case{0.0f, true}, Case{0.5f, true}, Case{0.51f, false}, Case{1.0f, false}}) {
    EntityScene s;
    Ball* b = MakeBall(s, "b", {0, 0.5f, 10});
    auto* shape = s.Make<Shape>("shape");
    shape->gameObject()->transform().SetLocalPosition({0, c.shapeY, 11});
    Start(s);
    b->OnCollisionEnterWithShape(none, shape);
    EXPECT_EQ(!b->states.create, c.destroyed) << c.shapeY;
  }
}

TEST_F(BallTest, PlaneAndTrampolineStatesAndTrail) {
  // The first plane contact takes a trail from this pool, so it has to be in place before the
  // handlers run.
  s.controller->elements.ball.trail = s.scene.CreateObject("trails")->AddComponent<Corvel::Pool>(
      Engine::Prefab{"trail", [this](Engine::Scene& sc) {
                       Engine::GameObject* o = sc.CreateObject("trail");
                       o->AddComponent<BallTrail>()->controller = s.controller;
                       return o;
                     }});
  Ball* b = MakeBall("b", {2, 0.5f, 10});
  Start();
  auto* body = b->gameObject()->GetComponent<Engine::Rigidbody>();
  // Landing puts the trail under the ball: x and z are copied from (2, 0.5, 10), while y becomes
  // 0, the road surface.
  b->OnCollisionEnterWithPlane(none);
  EXPECT_TRUE(b->plane);
  ASSERT_NE(b->trail, nullptr);
  BallTrail* first = b->trail;
  EXPECT_EQ(first->gameObject()->transform().position(), glm::vec3(2, 0, 10));
  b->OnCollisionEnterWithPlane(none);
  EXPECT_EQ(b->trail, first) << "repeated plane contacts never stack trails";

  // The two flags differ: collisionWithTrampoline lasts as long as the touch, trampoline lasts for
  // the whole jump. Sideways movement is frozen only during the touch.
  b->OnCollisionEnterWithTrampoline(none, nullptr);
  EXPECT_TRUE(b->trampoline);
  EXPECT_TRUE(b->collisionWithTrampoline);
  EXPECT_EQ(b->trail, nullptr) << "a jump drops the trail";
  EXPECT_EQ(body->constraints(), Engine::kFreezePositionX | Engine::kFreezeRotation);
  b->OnCollisionExitWithPlane(none);
  EXPECT_FALSE(b->plane);
  b->OnCollisionExitWithTrampoline(none, nullptr);
  EXPECT_TRUE(b->trampoline) << "still in the jump";
  EXPECT_FALSE(b->collisionWithTrampoline);
  EXPECT_EQ(body->constraints(), uint32_t(Engine::kFreezeRotation));

  // Moving the ball first makes the new trail's position differ from the old one, so a trail kept
  // from before the jump would be noticed.
  b->gameObject()->transform().SetLocalPosition({-1, 0.5f, 40});
  b->OnCollisionEnterWithPlane(none);
  EXPECT_FALSE(b->trampoline);
  ASSERT_NE(b->trail, nullptr);
  EXPECT_EQ(b->trail->gameObject()->transform().position(), glm::vec3(-1, 0, 40))
      << "a new trail at the landing point";
}

// The pull applies only while the ball is in a jump and still rising. It is -10 times the speed,
// so 20 gives -200 and 40 gives -400; at the top (vy 0) and on the way down nothing is added.
TEST_F(BallTest, TrampolineJumpIsPulledDownHarderWhenFaster) {
  struct Case {
    bool inJump;
    float vy;
    double speed;
    float force;
  };
  Ball* b = MakeBall("b", {0, 0.5f, 10});
  Start();
  auto* body = b->gameObject()->GetComponent<Engine::Rigidbody>();
  for (const Case c : {Case{true, 3, 20, -200}, Case{true, 3, 40, -400}, Case{true, 0, 40, 0},
                       Case{true, -2, 40, 0}, Case{false, 3, 40, 0}}) {
    // No physics step runs between rows to use up the force. Without clearing, the second row
    // would read -200 - 400 = -600.
    body->ClearForces();
    b->trampoline = c.inJump;
    body->SetVelocity({0, c.vy, 0});
    b->speed = c.speed;
    b->UpdateVelocity();
    EXPECT_FLOAT_EQ(body->pendingForce().y, c.force) << c.vy << " " << c.speed;
  }
}

// The rows bracket the fall limit between y -9.9 and -10.1. Ahead of the camera, exactly 150 is
// still allowed and 150.5 is not.
TEST(BallPosition, FallenOrRunAwayBallsAreDestroyedInARace) {
  struct Case {
    glm::vec3 at;
    bool destroyed;
  };
  // Camera at z 0, look-ahead 150.
  for (const Case c : {Case{{0, -9.9f, 10}, false}, Case{{0, -10.1f, 10}, true},
                       Case{{0, 0.5f, 150}, false}, Case{{0, 0.5f, 150.5f}, true}}) {
    EntityScene s;
    Ball* b = MakeBall(s, "b", c.at);
    Start(s);
    s.controller->state = State::GAME;
    b->PhysicsTick();
    EXPECT_EQ(!b->states.create, c.destroyed) << c.at.y << " " << c.at.z;
  }
}

// Must run before a ball is destroyed. The second pool supplies both the flying debris and the
// ground marks, so its count is their sum.
void AddEffectPools(EntityScene& s) {
  auto& pools = s.controller->elements.ball;
  pools.destroyDecoration1 = s.BlankPool("flash");
  pools.destroyDecoration2 = s.BlankPool("debris");
}

// A full burst on the road takes 31 pieces: 20 debris and 11 ground marks. Off the road the marks
// are left out and 20 remain.
TEST(BallDestruction, BurstDependsOnWhereTheBallDied) {
  struct Case {
    float z;
    bool onPlane;
    int flashes, pieces;
  };
  // Camera at z 0: a burst only strictly between 0 and 100 ahead; marks only on the road.
  for (const Case c : {Case{10, true, 1, 31}, Case{10, false, 1, 20}, Case{0, true, 0, 0},
                       Case{-5, true, 0, 0}, Case{100, true, 0, 0}, Case{99.9f, true, 1, 31}}) {
    EntityScene s;
    AddEffectPools(s);
    Ball* b = MakeBall(s, "b", {0, 0.5f, c.z});
    Start(s);
    // Set directly in place of a plane contact, which would also ask for a trail from a pool this
    // scene has not been given.
    b->plane = c.onPlane;
    b->Destroy(true);
    EXPECT_EQ(s.controller->elements.ball.destroyDecoration1->Count(), c.flashes) << c.z;
    EXPECT_EQ(s.controller->elements.ball.destroyDecoration2->Count(), c.pieces) << c.z;
  }
}

TEST(BallDestruction, FlashAndDebrisGoBackToTheirPoolsMarksStay) {
  EntityScene s;
  AddEffectPools(s);
  Ball* b = MakeBall(s, "b", {0, 0.5f, 10});
  Start(s);
  b->plane = true;
  b->Destroy(true);
  // One second is enough for the flash and the 20 debris pieces to return, so 31 - 20 = 11 pieces
  // are left.
  s.Seconds(1.0);
  EXPECT_EQ(s.controller->elements.ball.destroyDecoration1->Count(), 0);
  EXPECT_EQ(s.controller->elements.ball.destroyDecoration2->Count(), 11) << "the ground marks";
}

TEST(BallDestruction, DebrisTakesTheBallsColourNotTheGroundMarks) {
  // Debris and ground marks share one pool; the marks are painted a dark see-through scorch.
  EntityScene s;
  auto& pools = s.controller->elements.ball;
  pools.destroyDecoration1 = s.BlankPool("flash");
  Corvel::Application::Controller* c = s.controller;
  // These pieces need a renderer, since the test reads a colour back from them.
  Engine::Prefab piece{"piece", [c](Engine::Scene& scene) {
                         Engine::GameObject* o = scene.CreateObject("piece");
                         o->AddComponent<Engine::MeshRenderer>();
                         o->AddComponent<Corvel::Application::Entities::Element>()->controller = c;
                         return o;
                       }};
  pools.destroyDecoration2 =
      s.scene.CreateObject("debris")->AddComponent<Corvel::Pool>(std::move(piece));
  Ball* first = MakeBall(s, "first", {0, 0.5f, 10});
  Ball* second = MakeBall(s, "second", {1, 0.5f, 20});
  const glm::vec4 paint{0.2f, 0.6f, 0.9f, 1.0f};
  second->gameObject()->AddComponent<Engine::MeshRenderer>()->material.color = paint;
  Start(s);
  // Dying on the road makes the first ball leave marks, so the pool afterwards holds pieces that
  // were last painted as scorch.
  first->plane = true;
  first->Destroy(true);
  s.Seconds(1.0);
  pools.destroyDecoration2->Clear();  // a new run takes the marks back
  // Off the road the second burst is debris alone, so one colour can be expected of all 20 live
  // pieces.
  second->plane = false;
  second->Destroy(true);
  ASSERT_EQ(pools.destroyDecoration2->Count(), 20);
  for (Corvel::Node* n : pools.destroyDecoration2->GetElements()) {
    // The list can also hold pieces that are back in the pool and still carry an older colour, so
    // they are skipped.
    if (!n->states.create) continue;
    EXPECT_EQ(Corvel::Node_Color::GetColor(n), paint) << "debris in the ball's colour";
  }
}

}  // namespace
