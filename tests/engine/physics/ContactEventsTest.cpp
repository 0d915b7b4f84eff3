// Contact and trigger events: sequencing, who receives them, which pairs report, and objects
// leaving and re-entering the world.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

// Reduces a log to its runs: "ball collision-enter floor", "ball collision-stay floor x12", ...
std::vector<std::string> Runs(const std::vector<std::string>& log) {
  // Only neighbouring equal lines are merged, so order is kept and a line that returns later
  // starts a new run: a, a, b, a becomes "a x2", "b", "a".
  std::vector<std::string> out;
  size_t i = 0;
  while (i < log.size()) {
    size_t j = i;
    while (j < log.size() && log[j] == log[i]) ++j;
    out.push_back(j - i > 1 ? log[i] + " x" + std::to_string(j - i) : log[i]);
    // The inner loop has taken at least the line at i itself, so j is past i and the loop always
    // ends.
    i = j;
  }
  return out;
}

// Keeps, in order, the lines that start with prefix. It is a plain text match, so "ball" would
// also keep the lines of a logger called "ball-a".
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : log)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

class ContactEventsTest : public ::testing::Test, public PhysicsScene {};

TEST_F(ContactEventsTest, BallLandingOnBoxEntersStaysThenExitsWhenLaunched) {
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = Ball("ball", {0, 1.5f, 0});
  Log(ball, "ball");
  Log(floor, "floor");

  // The ball's underside starts 1 above the floor, a fall of about 22 steps. The predicate stops
  // the stepping at the first logged event, so the log holds that step alone.
  const int fall = StepUntil([&] { return !log.empty(); });
  EXPECT_GT(fall, 5) << "no contact while the ball is still in the air";
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"floor collision-enter ball", "ball collision-enter floor"}))
      << "the floor's collider was found first, so its side comes first";
  // One stay per step is expected, and no second enter while the ball settles.
  Step(10);
  EXPECT_EQ(Runs(Only(TakeLog(), "ball")),
            (std::vector<std::string>{"ball collision-stay floor x10"}));
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f) << "resting on the floor";

  // Rising at 8 lifts the ball about 0.16 in one step, enough to end the contact within that step.
  Body(ball)->SetVelocity({0, 8, 0});
  Step(1);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"floor collision-exit ball", "ball collision-exit floor"}));
  Step(5);
  EXPECT_TRUE(TakeLog().empty()) << "nothing while apart";
}

TEST_F(ContactEventsTest, BallPassingTriggerEntersAndExitsWithoutBeingPushed) {
  GameObject* gate = Box("gate", {0, 0, 5}, {2, 2, 2}, true);
  GameObject* ball = Ball("ball", {0, 0, 0});
  Body(ball)->SetUseGravity(false);
  Body(ball)->SetVelocity({0, 0, 10});
  Log(ball, "ball");
  Log(gate, "gate");

  // At 0.2 per step the ball travels 20 units, well past the gate's far side at z 6.
  Step(100);
  const auto log = TakeLog();
  // Inside from z = 3.5 to 6.5 (centres 3 units apart), at 0.2 per step: 15 or 16 steps.
  const auto ballRuns = Runs(Only(log, "ball"));
  // Exactly enter, stay and exit. A contact that flickered at the edge of the gate would split
  // into more runs.
  ASSERT_EQ(ballRuns.size(), 3u) << ::testing::PrintToString(ballRuns);
  EXPECT_EQ(ballRuns[0], "ball trigger-enter gate");
  // The step that enters logs no stay, so 15 or 16 steps inside give 14 or 15 stays. Which one it
  // is depends on rounding at the edges.
  EXPECT_TRUE(ballRuns[1] == "ball trigger-stay gate x14" ||
              ballRuns[1] == "ball trigger-stay gate x15")
      << ballRuns[1];
  EXPECT_EQ(ballRuns[2], "ball trigger-exit gate");
  EXPECT_EQ(Runs(Only(log, "gate")).size(), 3u);
  EXPECT_EQ(Body(ball)->velocity(), glm::vec3(0, 0, 10)) << "a trigger never pushes";
  EXPECT_GT(ball->transform().position().z, 15.0f);
}

TEST_F(ContactEventsTest, StayEventsAlternateSidesInIdOrder) {
  GameObject* gate = Box("gate", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* ball = Ball("ball", {0, 0, 0});
  Body(ball)->SetUseGravity(false);
  Log(ball, "ball");
  Log(gate, "gate");
  // The ball starts inside the gate, so the three steps give one enter and two stays for each
  // side.
  Step(3);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"gate trigger-enter ball", "ball trigger-enter gate",
                                      "gate trigger-stay ball", "ball trigger-stay gate",
                                      "gate trigger-stay ball", "ball trigger-stay gate"}))
      << "the gate's collider was found first, so its side comes first";
}

TEST_F(ContactEventsTest, EventsReachColliderObjectAndBodyObjectOnceEach) {
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  // A body whose only collider sits on a child object.
  GameObject* body = scene.CreateObject("body");
  body->transform().SetLocalPosition({0, 0.5f, 0});
  body->AddComponent<Rigidbody>();
  GameObject* shell = scene.CreateObject("shell", body);
  shell->AddComponent<SphereCollider>(0.5f);
  Log(body, "body");
  Log(shell, "shell");
  // A ball carrying collider and body on one object, with two behaviours.
  GameObject* ball = Ball("ball", {3, 0.5f, 0});
  Log(ball, "ball-a");
  Log(ball, "ball-b");
  Log(floor, "floor");

  // The second step would expose an enter that is sent again while the contact lasts.
  Step(2);
  const auto log = TakeLog();
  // Counts whole lines, so the stay events of the second step do not disturb the numbers.
  auto count = [&](const std::string& s) { return std::count(log.begin(), log.end(), s); };
  // One contact reaches both the child that holds the collider and the ancestor that holds the
  // body.
  EXPECT_EQ(count("shell collision-enter floor"), 1);
  EXPECT_EQ(count("body collision-enter floor"), 1);
  // Here the collider's object and the body's object are the same, and each behaviour on it must
  // still hear the event once, not twice.
  EXPECT_EQ(count("ball-a collision-enter floor"), 1);
  EXPECT_EQ(count("ball-b collision-enter floor"), 1);
  EXPECT_EQ(count("floor collision-enter shell"), 1)
      << "the other side names the collider's object";
  EXPECT_EQ(count("floor collision-enter ball"), 1);
}

TEST_F(ContactEventsTest, ContactCarriesTheOtherCollider) {
  GameObject* gate = Box("gate", {0, 0, 0}, {4, 4, 4}, true);
  gate->SetTag("Finish");
  GameObject* ball = Ball("ball", {0, 0, 0});
  Body(ball)->SetUseGravity(false);
  Contact seenByBall, seenByGate;
  // Log returns the logging behaviour it attached, and its onEnter hook receives the Contact
  // itself. The copies are kept outside the hook so they can be checked after the step.
  Log(ball, "ball")->onEnter = [&](const Contact& c) { seenByBall = c; };
  Log(gate, "gate")->onEnter = [&](const Contact& c) { seenByGate = c; };
  Step(1);
  EXPECT_EQ(seenByBall.other, gate->GetComponent<Collider>());
  EXPECT_EQ(seenByBall.otherObject, gate);
  // The flag describes the other side, so the two views differ: the ball sees a trigger, while the
  // gate sees a solid collider.
  EXPECT_TRUE(seenByBall.otherIsTrigger);
  EXPECT_EQ(seenByBall.otherTag(), "Finish");
  EXPECT_EQ(seenByGate.other, ball->GetComponent<Collider>());
  EXPECT_FALSE(seenByGate.otherIsTrigger);
}

struct PairCase {
  const char* name;
  bool aTrigger;
  int aBody;  // 0 none (static), 1 kinematic, 2 dynamic
  bool bTrigger;
  int bBody;
  const char* expected;  // the first event seen by a, or "" for none
};

class PairKindTest : public ::testing::TestWithParam<PairCase>, public PhysicsScene {};

TEST_P(PairKindTest, ReportsOnlyPairsThatCanMatter) {
  const PairCase& c = GetParam();
  // Builds a unit box of the wanted kind. Kind 0 gets no Rigidbody at all, which is what makes it
  // static; gravity is off for the others so that they stay put during the step.
  auto make = [&](const char* name, float x, bool trigger, int body) {
    GameObject* o = Box(name, {x, 0, 0}, {1, 1, 1}, trigger);
    if (body) {
      auto* rb = o->AddComponent<Rigidbody>();
      rb->SetUseGravity(false);
      rb->SetKinematic(body == 1);
    }
    return o;
  };
  GameObject* a = make("a", 0, c.aTrigger, c.aBody);
  // Unit boxes 0.8 apart overlap by 0.2 from the first step, so whether an event appears depends
  // only on the two kinds.
  make("b", 0.8f, c.bTrigger, c.bBody);
  Log(a, "a");
  Step(1);
  const auto log = TakeLog();
  // An empty expectation means that the log must hold nothing at all, not merely lack an enter.
  if (std::string(c.expected).empty()) {
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
  } else {
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], std::string("a ") + c.expected + " b");
  }
}

// The rows spell out two rules. Two solid colliders report only if one of them is dynamic. A pair
// with a trigger reports as soon as either side has a body, even a kinematic one, but not when
// both are static.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairKindTest,
    ::testing::Values(PairCase{"DynamicVsStatic", false, 2, false, 0, "collision-enter"},
                      PairCase{"DynamicVsKinematic", false, 2, false, 1, "collision-enter"},
                      PairCase{"KinematicVsStatic", false, 1, false, 0, ""},
                      PairCase{"KinematicVsKinematic", false, 1, false, 1, ""},
                      PairCase{"StaticTriggerVsStatic", true, 0, false, 0, ""},
                      PairCase{"StaticTriggerVsKinematic", true, 0, false, 1, "trigger-enter"},
                      PairCase{"KinematicTriggerVsStatic", true, 1, false, 0, "trigger-enter"},
                      PairCase{"DynamicVsStaticTrigger", false, 2, true, 0, "trigger-enter"},
                      PairCase{"TriggerVsTriggerOnBody", true, 0, true, 1, "trigger-enter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEventsTest, KinematicTriggerMovedByCodeFindsStaticBox) {
  GameObject* post = Box("post", {0, 0, 10}, {1, 1, 1});
  GameObject* eye = Box("eye", {0, 0, 0}, {1, 1, 1}, true);
  eye->AddComponent<Rigidbody>()->SetKinematic(true);
  Log(eye, "eye");
  Step(2);
  EXPECT_TRUE(TakeLog().empty());
  // The eye now spans z 9 to 10 and the post 9.5 to 10.5. Neither has a dynamic body, and the jump
  // must be noticed in the next step.
  eye->transform().SetPosition({0, 0, 9.5f});
  Step(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"eye trigger-enter post"}));
  eye->transform().SetPosition({0, 0, 20});
  Step(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"eye trigger-exit post"}));
  (void)post;
}

TEST_F(ContactEventsTest, DeactivatedObjectLeavesSilentlyAndReentersWithFreshEnter) {
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  Log(ball, "ball");
  Log(floor, "floor");
  Step(3);
  ASSERT_EQ(
      Runs(Only(TakeLog(), "ball")),
      (std::vector<std::string>{"ball collision-enter floor", "ball collision-stay floor x2"}));
  // Taken while the ball is in the world, so the later counts show it leaving and coming back as
  // exactly one object.
  const size_t inWorld = world->objectCount();

  ball->SetActive(false);
  Step(3);
  EXPECT_TRUE(TakeLog().empty()) << "no exit events for a deactivated object";
  EXPECT_EQ(world->objectCount(), inWorld - 1);
  std::vector<Collider*> hits;
  // Queries the place where the ball was: the floor must still be found there, the ball must not.
  world->OverlapBox({0, 0.5f, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0), PhysicsWorld::kAllLayers, hits);
  EXPECT_EQ(hits, (std::vector<Collider*>{floor->GetComponent<Collider>()}));

  ball->SetActive(true);
  // The ball never moved, yet the contact has to start over with an enter on both sides, not carry
  // on with a stay.
  Step(1);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"floor collision-enter ball", "ball collision-enter floor"}));
  EXPECT_EQ(world->objectCount(), inWorld);
}

TEST_F(ContactEventsTest, DisabledColliderLeavesAndTheBodyFallsThrough) {
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  Log(floor, "floor");
  Step(2);
  // Drops the enter and stay of the landing, so the next check sees only what disabling the
  // collider causes.
  TakeLog();
  ball->GetComponent<Collider>()->SetEnabled(false);
  Step(30);
  EXPECT_TRUE(TakeLog().empty());
  // Thirty steps of free fall cover about 1.8, which puts the ball's centre well below the floor's
  // surface at 0.
  EXPECT_LT(ball->transform().position().y, -0.5f) << "a body without colliders meets nothing";
  ball->GetComponent<Collider>()->SetEnabled(true);
  // The ball has sunk below the surface by now; put back at its resting height, it touches the
  // floor in the next step.
  ball->transform().SetPosition({0, 0.5f, 0});
  Step(1);
  EXPECT_EQ(Only(TakeLog(), "floor"), (std::vector<std::string>{"floor collision-enter ball"}));
}

TEST_F(ContactEventsTest, HandlerDeactivatingItsObjectStopsFurtherDelivery) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  // Switches the ball off in the middle of delivery. "first" was attached before "second", so
  // "second" must miss this very event, and the two remaining steps must add nothing.
  Log(ball, "first")->onEnter = [&](const Contact&) { ball->SetActive(false); };
  Log(ball, "second");
  Step(3);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first collision-enter floor"}));
}

TEST_F(ContactEventsTest, LayersTurnedOffNeitherCollideNorReport) {
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  floor->SetLayer(8);
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  ball->SetLayer(3);
  Log(ball, "ball");
  world->SetLayerCollision(3, 8, false);
  // Asked with the layers swapped, since turning off a pair has to work in both orders.
  EXPECT_FALSE(world->LayersCollide(8, 3));
  EXPECT_TRUE(world->LayersCollide(3, 3));
  // Long enough to fall about 0.8, so the ball's centre sinks below the floor's surface if the
  // layers really ignore each other.
  Step(20);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_LT(ball->transform().position().y, 0.0f);

  world->SetLayerCollision(3, 8, true);
  ball->transform().SetPosition({0, 0.5f, 0});
  // The fall left a speed of about -3.9, and moving the ball does not clear it.
  Body(ball)->SetVelocity(glm::vec3(0));
  Step(5);
  EXPECT_EQ(Runs(TakeLog()), (std::vector<std::string>{"ball collision-enter floor",
                                                       "ball collision-stay floor x4"}));
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
}

TEST_F(ContactEventsTest, StaticColliderMovedByCodeIsReread) {
  GameObject* gate = Box("gate", {0, 0, 20}, {2, 2, 2}, true);
  GameObject* ball = Ball("ball", {0, 0, 0});
  Body(ball)->SetUseGravity(false);
  Log(ball, "ball");
  Step(2);
  EXPECT_TRUE(TakeLog().empty());
  // The gate has no body, so its transform is the only sign of the move. It now spans z -0.5 to
  // 1.5, around the ball.
  gate->transform().SetLocalPosition({0, 0, 0.5f});
  Step(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"ball trigger-enter gate"}));
}

}  // namespace

namespace {

// Pooled objects go inactive and come back elsewhere, changed: what comes back is the object as
// it is now, nothing of its earlier life.
TEST_F(ContactEventsTest, ObjectsBackFromInactiveAreMetAsTheyAreNow) {
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  Log(ball, "ball");
  Step(5);
  TakeLog();

  floor->SetActive(false);
  ball->SetActive(false);
  Step(2);
  // The floor comes back higher, wider and to the side; the ball bigger, above it.
  floor->transform().SetPosition({20, 1.5f, 0});
  floor->GetComponent<BoxCollider>()->size = {6, 1, 6};
  ball->GetComponent<SphereCollider>()->radius = 1.0f;
  // The floor's top is now at 2 and it reaches x 23 and z 3. At its old width of 4 its corner
  // would lie right under the ball, so only the new size carries it squarely.
  ball->transform().SetPosition({22, 4, 2});
  Body(ball)->SetVelocity({0, 0, 0});
  floor->SetActive(true);
  ball->SetActive(true);
  // Stops at the first event, which must be the new landing; a late exit from the earlier contact
  // would show up here instead.
  StepUntil([&] { return !log.empty(); });
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"ball collision-enter floor"}));
  Step(60);
  // Floor top 2 plus the new radius 1. The old radius would give 2.5.
  EXPECT_NEAR(ball->transform().position().y, 3.0f, 0.02f) << "its new radius on the new top";
  EXPECT_NEAR(ball->transform().position().x, 22.0f, 0.01f);
}

// Pooled elements wait asleep: a trigger moved onto another body while asleep, and a ball made
// asleep and moved before it ever entered the world, come back on their new body and place.
TEST_F(ContactEventsTest, PooledCollidersComeBackOnTheirNewBodyAndPlace) {
  GameObject* post = Box("post", {10, 0, 0}, {1, 1, 1});
  GameObject* a = scene.CreateObject("a");
  a->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* b = scene.CreateObject("b");
  b->transform().SetPosition({10, 0, 5});
  b->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* eye = Box("eye", {0, 0, 0}, {1, 1, 1}, true, a);
  Log(a, "a");
  Log(b, "b");
  Box("floor", {30, -0.5f, 0}, {4, 1, 4});
  GameObject* spare = Ball("spare", {0, 20, 0});
  // Switched off before the first step, so the world has not yet met this ball when it is moved
  // below.
  spare->SetActive(false);
  Log(spare, "spare");
  Step(2);
  eye->SetActive(false);
  Step(2);
  eye->SetParent(b);
  // Puts the eye at b's own position, (10, 0, 5), about 4 clear of the post.
  eye->transform().SetLocalPosition({0, 0, 0});
  a->transform().SetPosition({10, 0, 0});  // the old body now sits on the post
  spare->transform().SetPosition({30, 0.5f, 0});
  Step(3);
  EXPECT_TRUE(TakeLog().empty()) << "asleep, nothing meets";
  eye->SetActive(true);
  spare->SetActive(true);
  // An eye still tied to a would now be inside the post and log a trigger-enter, so the single
  // line from the ball rules that out.
  Step(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"spare collision-enter floor"}))
      << "the eye rides on b, clear of the post";
  // Brings the eye to z 0 to 1, overlapping the post, which ends at 0.5.
  b->transform().SetPosition({10, 0, 0.5f});
  Step(1);
  // The spare ball goes on logging its contact with the floor, so only the trigger lines are
  // compared.
  std::vector<std::string> triggers;
  for (const std::string& l : TakeLog())
    if (l.find(" trigger-") != std::string::npos) triggers.push_back(l);
  EXPECT_EQ(triggers, (std::vector<std::string>{"b trigger-enter post"}))
      << "the eye's events reach its new body";
  (void)post;
}

// A ball made inside a group that is off waits with it; taken out of the group it comes back at
// once, though the group stays off.
TEST_F(ContactEventsTest, ABallTakenOutOfAGroupThatIsOffComesBack) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* shelf = scene.CreateObject("shelf");
  // The shelf is off before the ball is created in it, so the ball is inactive from its start
  // without being switched off itself.
  shelf->SetActive(false);
  GameObject* ball = Ball("ball", {0, 0.5f, 0}, 0.5f, shelf);
  Log(ball, "ball");
  Step(3);
  EXPECT_TRUE(TakeLog().empty());
  // The ball's own switch was never touched, so leaving the group is enough to make it active; no
  // SetActive call follows.
  ball->SetParent(nullptr);
  Step(1);
  EXPECT_EQ(Only(TakeLog(), "ball"), (std::vector<std::string>{"ball collision-enter floor"}));
}

}  // namespace

namespace {

// Ids follow the scene's object order, then each object's component order, whatever order the
// components were attached in within a step; later steps number their new colliders after.
TEST_F(ContactEventsTest, ColliderIdsFollowObjectOrderNotAttachOrder) {
  GameObject* first = scene.CreateObject("first");
  GameObject* second = scene.CreateObject("second");
  // Attached first but to the later object, so numbering by attach order would give it the lowest
  // id.
  auto* late = second->AddComponent<BoxCollider>();
  auto* early = first->AddComponent<SphereCollider>();
  auto* earlyToo = first->AddComponent<BoxCollider>();
  // Ids are compared only after a step, because that is when the world finds new colliders and
  // numbers them.
  Step(1);
  EXPECT_LT(early->worldId, earlyToo->worldId);
  EXPECT_LT(earlyToo->worldId, late->worldId);
  // It sits on the first object, yet ids already given out stay as they are, so it comes last:
  // early, earlyToo, late, next.
  auto* next = first->AddComponent<BoxCollider>();
  Step(1);
  EXPECT_GT(next->worldId, late->worldId) << "found in a later step";
}

}  // namespace
