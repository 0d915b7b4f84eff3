// The generation loop: interleaved passes until no component wants more, catching up with the
// camera in one frame; and the new-run reset that empties the pools, restarts the components and
// puts the player's ball at its start.
#include <string>
#include <vector>

#include "application/entities/Character.h"
#include "application/generators/Components.h"
#include "application/generators/Generator.h"
#include "application/track/TrackFixture.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Pool.h"

namespace Corvel::Application::Testing {
namespace {

using Generators::Components;
using Generators::Generator;

// Lays nothing but writes down where it would have laid, `step` apart.
class LoggingComponent : public Components {
 public:
  // Each call lays at most one batch. While State() allows it, the name is logged with the
  // position cut to a whole number, then the position moves on. The step must be positive, since
  // it is the advance that brings a component past the look-ahead and lets the generator's loop
  // end.
  void Create() override {
    if (!State()) return;
    log->push_back(name + std::to_string(static_cast<int>(position)));
    position += step;
  }
  std::string name;
  double step = 5.0;
  // Not owned, and written without a null check, so it must be set before the first pass.
  std::vector<std::string>* log = nullptr;
};

class GeneratorTest : public TrackFixture {
 protected:
  // The base set-up runs first because the controller used here comes from it. With a distance of
  // 30 and the camera at 0, positions up to and including 30 are laid.
  void SetUp() override {
    TrackFixture::SetUp();
    generator = Add<Generator>("Generator");
    controller->generator = generator;
    generator->distance = 30.0f;
  }
  // Components become children of the generator's object, so the order of these calls is the order
  // within a pass. They share one log, which makes the interleaving visible.
  LoggingComponent* AddComponent(const std::string& name, double step, bool active = true) {
    Engine::GameObject* child = scene.CreateObject(name, generator->gameObject());
    auto* c = child->AddComponent<LoggingComponent>();
    c->controller = controller;
    c->name = name;
    c->step = step;
    c->active = active;
    c->log = &log;
    return c;
  }
  Generator* generator = nullptr;
  std::vector<std::string> log;
};

// One layout of components with the exact log its first update must leave, order included.
struct LoopCase {
  const char* name;
  struct Part {
    const char* name;
    double step;
    bool active;
  };
  std::vector<Part> parts;
  float cameraZ;
  std::vector<std::string> lays;
};

class GeneratorLoopTest : public GeneratorTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(GeneratorLoopTest, LaysInInterleavedPassesUpToTheLookAhead) {
  const LoopCase& c = GetParam();
  for (const auto& p : c.parts) AddComponent(p.name, p.step, p.active);
  SetCameraZ(c.cameraZ);
  // For TwoInterleave, the first pass lays a0 and b0 and the second a5 and b20. That puts b at 40,
  // beyond 30, so a goes on alone from 10 to 30.
  generator->UpdateComponents();
  EXPECT_EQ(log, c.lays);
  log.clear();
  generator->UpdateComponents();  // caught up: a second frame at the same place lays nothing
  EXPECT_TRUE(log.empty());
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Loops, GeneratorLoopTest,
    ::testing::Values(LoopCase{"NoChildren", {}, 0.0f, {}},
                      LoopCase{"InactiveNeverLays", {{"a", 5.0, false}}, 0.0f, {}},
                      LoopCase{
                          "OneComponent", {{"a", 10.0, true}}, 0.0f, {"a0", "a10", "a20", "a30"}},
                      // One batch per component per pass, in child order.
                      LoopCase{"TwoInterleave",
                               {{"a", 5.0, true}, {"b", 20.0, true}},
                               0.0f,
                               {"a0", "b0", "a5", "b20", "a10", "a15", "a20", "a25", "a30"}},
                      LoopCase{"InactiveBesideActive",
                               {{"a", 15.0, false}, {"b", 15.0, true}},
                               0.0f,
                               {"b0", "b15", "b30"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first update leaves a at 40 and b at 50. After the jump they alternate until b has laid 100
// and stands at 125, then a fills in 70 to 100 alone.
TEST_F(GeneratorTest, AFarCameraJumpIsCaughtUpInOneFrame) {
  AddComponent("a", 10.0);
  AddComponent("b", 25.0);
  generator->UpdateComponents();
  log.clear();
  SetCameraZ(70.0f);  // look-ahead now reaches 100
  generator->UpdateComponents();
  EXPECT_EQ(log, (std::vector<std::string>{"a40", "b50", "a50", "b75", "a60", "b100", "a70", "a80",
                                           "a90", "a100"}));
}

// A segment pool with a bare element template.
Pool* MakePool(Engine::Scene& scene, const std::string& name, Controller* controller) {
  // The name is captured by copy because the pool keeps this builder after the function's
  // arguments are gone.
  Engine::Prefab prefab{name, [name, controller](Engine::Scene& s) {
                          Engine::GameObject* o = s.CreateObject(name);
                          o->AddComponent<Entities::Element>()->controller = controller;
                          return o;
                        }};
  return scene.CreateObject(name + ".pool")->AddComponent<Pool>(std::move(prefab));
}

TEST_F(GeneratorTest, NewRunEmptiesPoolsRestartsComponentsAndPlacesTheBall) {
  Pool* current = MakePool(scene, "plane.current", controller);
  controller->elements.plane.current = current;
  controller->elements.bot = MakePool(scene, "bot", controller);
  LoggingComponent* a = AddComponent("a", 10.0);
  LoggingComponent* b = AddComponent("b", 10.0);
  for (int i = 0; i < 3; ++i) current->Create();
  controller->elements.bot->Create();
  // Positions away from zero, so that a reset which skipped a component would show.
  a->position = 70.0;
  b->position = 90.0;
  PlacePlayer(3.0f, 400.0f);

  // Twice in a row, as when the game type changes in the menu.
  generator->OnMenu();
  generator->OnMenu();
  EXPECT_EQ(current->Count(), 0);
  EXPECT_EQ(controller->elements.bot->Count(), 0);
  EXPECT_EQ(a->position, 0.0);
  EXPECT_EQ(b->position, 0.0);
  EXPECT_TRUE(controller->character->states.create);
  EXPECT_EQ(controller->character->transform().position(), glm::vec3(0.0f, 0.5f, 10.0f));
  // The log has not been cleared since the start, so its beginning with a0 also shows that OnMenu
  // itself lays nothing.
  generator->UpdateMenu();
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a10", "b10", "a20", "b20", "a30", "b30"}));
}

TEST_F(GeneratorTest, ACrashedBallIsRecreatedFreshAtTheStart) {
  PlacePlayer(2.0f, 300.0f);
  Entities::Character* ball = controller->character;
  ball->minSpeed = 24.0f;
  ball->speed = 41.0f;
  ball->Destroy(true);
  generator->OnMenu();
  EXPECT_TRUE(ball->states.create);
  EXPECT_EQ(ball->speed, 24.0f);  // its creation hook ran: back to the starting speed
}

// With no destruction there is no re-creation to rely on, so the reset itself has to bring back
// the speed and clear both the boost and the body's velocity.
TEST_F(GeneratorTest, ABallThatFinishedStartsTheNextRaceAtTheStartingSpeed) {
  PlacePlayer(2.0f, 300.0f);
  Entities::Character* ball = controller->character;
  ball->minSpeed = 24.0f;
  ball->speed = 42.0f;  // as it crossed the line: never destroyed
  ball->boost = 9.0;
  auto* body = ball->gameObject()->AddComponent<Engine::Rigidbody>();
  ball->components.rigidBody = body;
  body->SetVelocity({0.0f, 0.0f, 51.0f});
  generator->OnMenu();
  EXPECT_EQ(ball->speed, 24.0f);
  EXPECT_EQ(ball->boost, 0.0);
  EXPECT_EQ(ball->GetSpeed(), 24.0);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
}

TEST_F(GeneratorTest, EveryPlayingStateRunsTheLoop) {
  // A step of 40 is longer than the look-ahead of 30, so each camera move of 40 makes room for one
  // more batch: at 40 the reach is 70, which takes in a40 but not a80.
  AddComponent("a", 40.0);
  generator->UpdateMenu();
  SetCameraZ(40.0f);
  generator->UpdateGame();
  SetCameraZ(80.0f);
  generator->UpdateRevive();
  SetCameraZ(120.0f);
  generator->UpdateFinish();
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "a40", "a80", "a120"}));
}

}  // namespace
}  // namespace Corvel::Application::Testing
