// The object lifecycle and the frame loop: wake, activation, begin, tick and fixed-step order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

using Engine::Behaviour;
using Engine::GameObject;
using Engine::Scene;

// Probe callbacks append here in call order, so a whole expected sequence can be compared at once.
// It is a global that outlives each scene, so a test must start with it empty: the SceneTest
// fixture clears it, and a plain TEST that uses Probe has to clear it itself.
std::vector<std::string> g_log;

// Records each lifecycle call as "name.Call" and then runs an optional hook. The entry is pushed
// before the hook runs, so whatever the hook sets off is logged after its cause: "a.Tick" comes
// before the "b.Wake" that a's tick triggers.
struct Probe : Behaviour {
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  // An unset hook is skipped, because calling an empty std::function throws.
  std::function<void()> onWake, onBegin, onTick;
  void Wake() override {
    g_log.push_back(name + ".Wake");
    if (onWake) onWake();
  }
  void OnActivated() override { g_log.push_back(name + ".OnActivated"); }
  void OnDeactivated() override { g_log.push_back(name + ".OnDeactivated"); }
  void Begin() override {
    g_log.push_back(name + ".Begin");
    if (onBegin) onBegin();
  }
  void Tick() override {
    g_log.push_back(name + ".Tick");
    if (onTick) onTick();
  }
  void PhysicsTick() override { g_log.push_back(name + ".PhysicsTick"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Scene scene;
};

TEST_F(SceneTest, ObjectsWakeAtStartNotAtCreation) {
  GameObject* a = scene.CreateObject("a");
  a->AddComponent<Probe>("a");
  GameObject* off = scene.CreateObject("off");
  off->AddComponent<Probe>("off");
  // Switched off before Start, so Start must pass it over and leave its Wake for the first
  // activation.
  off->SetActive(false);
  EXPECT_TRUE(g_log.empty());
  scene.Start();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Wake", "a.OnActivated"}));
  g_log.clear();
  off->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"off.Wake", "off.OnActivated"}));
  g_log.clear();
  // The second round trip shows that only OnActivated repeats. Wake belongs to the first
  // activation alone.
  off->SetActive(false);
  off->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"off.OnDeactivated", "off.OnActivated"}))
      << "Wake runs once only";
}

TEST_F(SceneTest, ActivationFollowsTheHierarchy) {
  GameObject* parent = scene.CreateObject("p");
  GameObject* child = scene.CreateObject("c", parent);
  child->AddComponent<Probe>("c");
  scene.Start();
  g_log.clear();
  // The child is told it went inactive although its own flag stays true: activeInHierarchy also
  // depends on the parent, activeSelf does not.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // Logs nothing, since the child is already inactive through its parent. It only clears the
  // child's own flag, which then keeps it asleep when the parent returns.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDeactivated"}))
      << "an inactive child stays asleep when its parent comes back";
  EXPECT_EQ(scene.Find("p/c"), child);
  EXPECT_EQ(child->Path(), "p/c");
}

TEST_F(SceneTest, BeginBeforeFirstTickAndFixedStepsBeforeTick) {
  GameObject* a = scene.CreateObject("a");
  a->AddComponent<Probe>("a");
  scene.Start();
  g_log.clear();
  // Exactly one fixed step of 0.02 s. The pending Begin must come before that step as well as
  // before Tick, so PhysicsTick can rely on it.
  scene.Frame(0.02);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Begin", "a.PhysicsTick", "a.Tick"}));
  g_log.clear();
  scene.Frame(0.01);  // not enough for a fixed step
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Tick"}));
}

TEST_F(SceneTest, ObjectActivatedDuringAPassIsCalledFromTheNextPass) {
  GameObject* a = scene.CreateObject("a");
  Probe* pa = a->AddComponent<Probe>("a");
  GameObject* b = scene.CreateObject("b");
  b->AddComponent<Probe>("b");
  b->SetActive(false);
  // The hook runs in every frame, and the guard limits the activation to the first one. a was
  // added before b, so b becomes active while the tick pass is under way.
  pa->onTick = [&] {
    if (!b->activeSelf()) b->SetActive(true);
  };
  scene.Start();
  g_log.clear();
  // A zero-length frame still begins and ticks but makes no fixed step, which keeps PhysicsTick
  // out of the log. b wakes at once inside a's tick, yet gets neither Begin nor Tick in this
  // frame.
  scene.Frame(0.0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Begin", "a.Tick", "b.Wake", "b.OnActivated"}));
  g_log.clear();
  scene.Frame(0.0);
  // b.Begin comes ahead of a.Tick: pending Begin calls are made before the tick pass, not just
  // before each behaviour's own tick.
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.Begin", "a.Tick", "b.Tick"}));
}

TEST_F(SceneTest, TicksKeepTheOrderBehavioursWereAddedThroughSleepAndWake) {
  // a puts c to sleep before its turn, b is woken again in a later pass, and a behaviour added
  // to the first object later ticks last: the order is always the order they were added in.
  GameObject* a = scene.CreateObject("a");
  Probe* pa = a->AddComponent<Probe>("a");
  GameObject* b = scene.CreateObject("b");
  b->AddComponent<Probe>("b");
  GameObject* c = scene.CreateObject("c");
  c->AddComponent<Probe>("c");
  scene.Start();
  // Uses up the three Begin calls, so the later logs show ticks and a Begin only for behaviours
  // that are new.
  scene.Frame(0.0);
  b->SetActive(false);
  // c was active when the frame started but is switched off before its turn, so the pass must
  // check again before each call and leave c.Tick out.
  pa->onTick = [&] { c->SetActive(false); };
  g_log.clear();
  scene.Frame(0.0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Tick", "c.OnDeactivated"}));

  pa->onTick = nullptr;
  // c is switched on before b on purpose. Ticks must still run b then c, which would fail if
  // waking put a behaviour at the end of the list.
  c->SetActive(true);
  b->SetActive(true);
  a->AddComponent<Probe>("late");
  g_log.clear();
  scene.Frame(0.0);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"late.Begin", "a.Tick", "b.Tick", "c.Tick", "late.Tick"}));
}

TEST_F(SceneTest, DeactivatingInBeginSkipsTick) {
  GameObject* a = scene.CreateObject("a");
  Probe* pa = a->AddComponent<Probe>("a");
  // Begin and Tick would fall in the same frame, so the tick pass must notice that the object was
  // switched off in between.
  pa->onBegin = [&] { a->SetActive(false); };
  scene.Start();
  g_log.clear();
  scene.Frame(0.0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Begin", "a.OnDeactivated"}));
}

// One run of equal frames. expectedSteps is the total over all of them, not a count per frame.
struct StepCase {
  double frame;
  double timeScale;
  int frames;
  int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
  const StepCase c = GetParam();
  Scene scene;
  // Counts the fixed steps instead of logging them, as only their number matters here.
  struct Counter : Behaviour {
    int steps = 0;
    void PhysicsTick() override { ++steps; }
  };
  auto* counter = scene.CreateObject("c")->AddComponent<Counter>();
  scene.time().timeScale = c.timeScale;
  for (int i = 0; i < c.frames; ++i) scene.Frame(c.frame);
  EXPECT_EQ(counter->steps, c.expectedSteps);
}

// The step is 0.02 s of scaled time. Half speed turns 1 s into 0.5 s, so 0.5 / 0.02 = 25 steps.
// The 2 s frame is cut to 0.333 s, which holds 16 whole steps (0.32 s), and the rest is too short
// for a 17th.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(StepCase{1.0 / 60, 1.0, 60, 50},  // 1 s at 60 fps
                                           StepCase{1.0 / 50, 1.0, 50, 50},
                                           StepCase{1.0 / 60, 0.5, 60, 25},  // half speed
                                           StepCase{1.0 / 60, 0.0, 60, 0},   // paused
                                           StepCase{2.0, 1.0, 1, 16}));      // capped at 1/3 s

// The order matters: 5 s is capped to 1/3 and then halved to 1/6. Scaling first would give 2.5,
// capped to 1/3, and deltaTime would be twice as long.
TEST(SceneTime, FrameTimeIsCappedThenScaled) {
  Scene scene;
  scene.time().timeScale = 0.5;
  scene.Frame(5.0);
  EXPECT_DOUBLE_EQ(scene.time().unscaledDeltaTime, 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(scene.time().deltaTime, 1.0 / 6.0);
}

TEST(SceneInstantiate, ActivePrefabRootWakesAtOnceInactiveOneWaits) {
  g_log.clear();
  Scene scene;
  scene.Start();
  // A prefab here is a name and a function that builds the objects in the given scene and returns
  // their root.
  Engine::Prefab active{"active", [](Scene& s) {
                          GameObject* r = s.CreateObject("r");
                          r->AddComponent<Probe>("r");
                          s.CreateObject("kid", r)->AddComponent<Probe>("kid");
                          return r;
                        }};
  Engine::Prefab inactive{"inactive", [](Scene& s) {
                            GameObject* r = s.CreateObject("i");
                            r->AddComponent<Probe>("i");
                            // The behaviour is added while the object is still active in a started
                            // scene, yet nothing may be logged. Waking therefore has to wait until
                            // the build function has returned and the root's final state is known.
                            r->SetActive(false);
                            return r;
                          }};
  // Waking goes from the root down, and each object finishes Wake and OnActivated before its child
  // starts.
  scene.Instantiate(active);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"r.Wake", "r.OnActivated", "kid.Wake", "kid.OnActivated"}));
  g_log.clear();
  GameObject* i = scene.Instantiate(inactive);
  EXPECT_TRUE(g_log.empty());
  i->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"i.Wake", "i.OnActivated"}));
}

}  // namespace
