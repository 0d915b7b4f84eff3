// The start and finish markers of the low stretches: a start marker at the scenario's first z
// when it starts, a finish marker where it stops.
#include <string>
#include <utility>
#include <vector>

#include "ScenarioFixture.h"

namespace Corvel::Application::Testing {
namespace {

using Type = Entities::Event::Type;

class MarkerTest : public ScenarioFixture {
 protected:
  std::vector<std::pair<float, Type>> MarkersOf(const std::string& className) {
    // Figures everywhere: a run of 60 lays two of 40 (200 to 280), then restarts at 300.
    auto* s = MakeScenario(className, {FigurePool("any", {{-4.0f, -4.0f}, {-4.0f, 4.0f}}, 10)}, 60);
    RunOnly(s);
    controller->state = Controller::State::MENU;
    scheduler->Reset();
    controller->state = Controller::State::GAME;
    SetCameraZ(100.0f);
    generator->UpdateComponents();
    std::vector<std::pair<float, Type>> out;
    for (Corvel::Node* n : InUse(controller->elements.events))
      out.emplace_back(Where(n).z, n->gameObject()->GetComponent<Entities::Event>()->type);
    return out;
  }
};

TEST_F(MarkerTest, LowStretchesAreMarkedAtBothEnds) {
  const std::vector<std::pair<float, Type>> marked = {{200.0f, Type::SCENARIO_5_START},
                                                      {280.0f, Type::SCENARIO_5_FINISH},
                                                      {300.0f, Type::SCENARIO_5_START}};
  EXPECT_EQ(MarkersOf("Scenario5A"), marked);
  for (Corvel::Node* n : InUse(controller->elements.events)) n->Destroy(true);
  EXPECT_EQ(MarkersOf("ScenarioLuzhanAll"), marked);
  for (Corvel::Node* n : InUse(controller->elements.events)) n->Destroy(true);
  // The arches open their stretch like the others, so the camera lowered at the start is the one
  // the finish marker raises.
  EXPECT_EQ(MarkersOf("ScenarioArch"), marked);
  for (Corvel::Node* n : InUse(controller->elements.events)) n->Destroy(true);
  EXPECT_TRUE(MarkersOf("Scenario5").empty());
}

}  // namespace
}  // namespace Corvel::Application::Testing
