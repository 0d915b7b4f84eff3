// The bots' rank labels: a label taken again from the pool shows nothing until its new ball is
// ranked, so a field laid out again for the next race never shows the last race's places.
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

using RankLabelsTest = ScreensFixture;

// The texts of the rank labels on active balls.
std::vector<std::string> ShownLabels(const Engine::Scene& scene) {
  std::vector<std::string> shown;
  scene.ForEachObject([&](const Engine::GameObject& o) {
    if (o.name() != "ball.info" || !o.activeInHierarchy()) return;
    for (const Engine::GameObject* child : o.children())
      if (const auto* mesh = child->GetComponent<Engine::TextMesh>()) shown.push_back(mesh->text);
  });
  return shown;
}

TEST_F(RankLabelsTest, TheNextFieldShowsNoPlaceBeforeItsOwnRanking) {
  StartRace();
  Run(3.0);
  int ranked = 0;
  for (const std::string& text : ShownLabels(scene)) ranked += !text.empty();
  ASSERT_GT(ranked, 5) << "a race ranks its field";
  // Back to the waiting track for the next race, as the restart button does.
  c->needShowMenu = false;
  c->ChangeState(Controller::State::MENU, 0);
  Run(1.0);
  const std::vector<std::string> waiting = ShownLabels(scene);
  ASSERT_FALSE(waiting.empty()) << "the next field has its labels";
  for (const std::string& text : waiting) EXPECT_EQ(text, "") << "a place before the race";
  StartRace();
  Run(1.5);
  ranked = 0;
  for (const std::string& text : ShownLabels(scene)) ranked += !text.empty();
  EXPECT_GT(ranked, 5) << "the new race ranks them again";
}

}  // namespace
}  // namespace Corvel::Application::Testing
