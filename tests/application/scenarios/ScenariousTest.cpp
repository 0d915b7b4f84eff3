// The scheduler: where scenarios start and stop, the 20 gap between them, the free road before
// the end of the track, the restart of a new run, and the empty step for a position without a
// figure.
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "engine/core/Log.h"

namespace Corvel::Application::Testing {
namespace {

class ScenariousTest : public ScenarioFixture {
 protected:
  // Moves the camera to z and lets the generator catch up.
  void CatchUp(float z) {
    SetCameraZ(z);
    generator->UpdateComponents();
  }
  // Start z (near edge) of every figure laid from `pool`.
  std::vector<float> Starts(Pool* pool) {
    std::vector<float> out;
    for (Corvel::Node* n : InUse(pool)) {
      auto* f = n->gameObject()->GetComponent<Entities::Figure>();
      out.push_back(Where(n).z - static_cast<float>(f->space));
    }
    return out;
  }
};

TEST_F(ScenariousTest, FirstScenarioStartsAt200AndEachNextOne20AfterTheLast) {
  Pool* pool = FigurePool("block", {}, 10);
  auto* s = MakeScenario("Scenario3", {pool}, 60);  // two figures of 40 each per run
  StartRun(s);
  EXPECT_EQ(scheduler->position, 0.0);
  EXPECT_EQ(s->position, 200.0);
  generator->distance = 0.0f;  // nothing is near yet
  CatchUp(0.0f);
  EXPECT_TRUE(InUse(pool).empty());

  generator->distance = 150.0f;
  CatchUp(190.0f);  // look-ahead reaches 340
  // Run 1: 200, 240, ends at 280; run 2 starts at 300: 300, 340.
  EXPECT_EQ(Starts(pool), (std::vector<float>{200.0f, 240.0f, 300.0f, 340.0f}));
  const auto figures = InUse(pool);
  EXPECT_FLOAT_EQ(Where(figures[0]).z, 210.0f);  // placed at start + space
  EXPECT_FLOAT_EQ(Where(figures[0]).x, -4.0f);
}

TEST_F(ScenariousTest, ResetRestartsInMenuAndFinishAndGoesOnOtherwise) {
  struct Case {
    Controller::State state;
    double scheduler;  // the scheduler's z when a scenario ends
    double start;      // where the next one starts
  };
  for (const Case& c :
       {Case{Controller::State::MENU, 900.0, 200.0}, Case{Controller::State::FINISH, 900.0, 200.0},
        Case{Controller::State::GAME, 900.0, 920.0},
        Case{Controller::State::REVIVE, 150.0, 200.0}}) {
    auto* s = MakeScenario("Scenario3", {FigurePool("block", {})}, 60);
    StartRun(s);
    controller->state = c.state;
    scheduler->position = c.scheduler;
    scheduler->Reset();
    EXPECT_EQ(s->position, c.start) << StateName(c.state);
    EXPECT_EQ(scheduler->scenario, s);
  }
}

// A scenario that ends in any state hands over 20 further on; only a new run starts over. (In
// FINISH the road used to go back to z 0, and the generator laid figures without end.)
TEST_F(ScenariousTest, AScenarioEndingInAnyStateHandsOverFurtherOn) {
  for (Controller::State state : {Controller::State::GAME, Controller::State::REVIVE,
                                  Controller::State::FINISH, Controller::State::MENU}) {
    auto* s = MakeScenario("Scenario3", {FigurePool("block", {})}, 60);
    StartRun(s);
    controller->state = state;
    s->position = 900.0;
    s->OnFinish();
    EXPECT_EQ(scheduler->position, 920.0) << StateName(state);
    EXPECT_EQ(s->position, 920.0) << StateName(state);
  }
}

TEST_F(ScenariousTest, NoStepBeginsInTheLast100OfTheTrack) {
  for (int32_t space : {1, 4, 10}) {
    Pool* pool = FigurePool("block" + std::to_string(space), {}, space);
    auto* s = MakeScenario("Scenario3", {pool}, 100);
    controller->race->distance = 2280;
    StartRun(s);
    for (float z = 0.0f; z <= 2400.0f; z += 50.0f) CatchUp(z);
    const std::vector<float> starts = Starts(pool);
    ASSERT_FALSE(starts.empty());
    for (float start : starts) EXPECT_LT(start, 2180.0f) << "space " << space;
    // The road is laid up to the margin: the last step is within one step of it.
    EXPECT_GE(starts.back(), 2180.0f - (2.0f * space + 20.0f) - 20.0f) << "space " << space;
    for (Corvel::Node* n : InUse(pool)) n->Destroy(true);
  }
}

TEST_F(ScenariousTest, APositionWithoutAFigureIsAnEmptyStepLoggedOnce) {
  // The walls scenario only ever lays at 4 or -4; this pool accepts neither.
  Pool* pool = FigurePool("middle", {{-1.0f, 1.0f}}, 10);
  auto* s = MakeScenario("ScenarioQiang1", {pool}, 100, "walls");
  std::vector<std::string> lines;
  Engine::Log::SetQuiet(true);
  auto previous = Engine::Log::SetSink([&](Engine::Log::Level, std::string_view m) {
    if (m.find("walls") != std::string_view::npos) lines.emplace_back(m);
  });
  StartRun(s);
  CatchUp(1000.0f);  // returns: every step moved on
  Engine::Log::SetSink(previous);
  Engine::Log::SetQuiet(false);

  EXPECT_TRUE(InUse(pool).empty());
  EXPECT_GE(s->position, 1000.0 + 150.0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no figure accepts"), std::string::npos) << lines[0];
}

TEST_F(ScenariousTest, NothingIsLaidWithoutAScenarioOrWhenInactive) {
  StartRun(nullptr);
  controller->levelData->scenarious.clear();
  scheduler->Reset();
  EXPECT_EQ(scheduler->scenario, nullptr);
  EXPECT_FALSE(scheduler->State());
  CatchUp(100.0f);

  Pool* pool = FigurePool("block", {});
  StartRun(MakeScenario("Scenario3", {pool}, 60));
  scheduler->active = false;
  CatchUp(100.0f);
  EXPECT_TRUE(InUse(pool).empty());
}

}  // namespace
}  // namespace Corvel::Application::Testing
