// Which pool a scenario takes its figure from: by the template figures' lateral ranges (one
// ticket per accepting range), or blindly for the scenarios that ignore the position.
#include <map>
#include <string>
#include <vector>

#include "ScenarioFixture.h"

namespace Corvel::Application::Testing {
namespace {

using Generators::Scenario;

// Thousands of figures are drawn from hand-made pools, and how often each pool comes up is
// compared with the share its accepting ranges should earn. Shares does the drawing: it asks a
// scenario for a figure at one x, books it under its pool's name and gives it back before asking
// again. The template test draws nothing; it reads a pool's figure directly and shows that the
// pool's count stays at 0.
class FigureChoiceTest : public ScenarioFixture {
 protected:
  // How often each pool comes up in `n` choices at x (the figure is given back at once); "none"
  // counts empty answers.
  std::map<std::string, double> Shares(Scenario* s, const std::vector<Pool*>& pools, double x,
                                       int n = 3000) {
    std::map<std::string, double> out;
    for (int i = 0; i < n; ++i) {
      Entities::Figure* f = s->GetFigureByPosition(pools, x);
      if (!f) {
        out["none"] += 1.0 / n;
        continue;
      }
      // The shares add up to 1 apart from rounding. A pool that never came up has no entry at all,
      // so callers must not expect a zero.
      out[f->pool->gameObject()->name()] += 1.0 / n;
      f->Destroy(true);
    }
    return out;
  }
};

TEST_F(FigureChoiceTest, ByPositionWeighsPoolsByTheirAcceptingRanges) {
  Pool* twice = FigurePool("twice", {{-4.0f, -2.0f}, {-4.0f, 4.0f}});
  Pool* anywhere = FigurePool("anywhere", {});
  Pool* right = FigurePool("right", {{2.0f, 4.0f}});
  auto* s = MakeScenario("Scenario5", {}, 100);
  struct Case {
    const char* name;
    std::vector<Pool*> pools;
    double x;
    std::map<std::string, double> shares;
  };
  // At x = -3 both ranges of "twice" hold the spot and the unrestricted pool counts once, giving
  // 2/3 to 1/3. At x = 3 only the range from -4 to 4 still holds, so three pools share evenly.
  for (const Case& c : {
           Case{"two tickets against one",
                {twice, anywhere},
                -3.0,
                {{"twice", 2.0 / 3}, {"anywhere", 1.0 / 3}}},
           Case{"range ends are included",
                {twice, anywhere, right},
                -2.0,
                {{"twice", 2.0 / 3}, {"anywhere", 1.0 / 3}}},
           Case{"one ticket each",
                {twice, anywhere, right},
                3.0,
                {{"twice", 1.0 / 3}, {"anywhere", 1.0 / 3}, {"right", 1.0 / 3}}},
           Case{"only the free figure fits", {twice, anywhere}, 4.5, {{"anywhere", 1.0}}},
           Case{"missing pools are skipped", {nullptr, right, nullptr}, 4.0, {{"right", 1.0}}},
           Case{"nothing accepts the spot", {twice, right}, 4.25, {{"none", 1.0}}},
           Case{"no pools at all", {}, 0.0, {{"none", 1.0}}},
       }) {
    SCOPED_TRACE(c.name);
    const auto got = Shares(s, c.pools, c.x);
    // Checked in both directions: no unlisted pool may turn up, and a listed pool that never came
    // up counts as 0 below.
    for (const auto& [pool, share] : got) EXPECT_TRUE(c.shares.count(pool)) << pool << " came up";
    for (const auto& [pool, share] : c.shares) {
      const auto it = got.find(pool);
      EXPECT_NEAR(it == got.end() ? 0.0 : it->second, share, 0.04) << pool;
    }
  }
}

TEST_F(FigureChoiceTest, BlindChoiceIgnoresThePosition) {
  Pool* a = FigurePool("a", {{0.0f, 0.0f}});
  Pool* b = FigurePool("b", {{1.0f, 1.0f}});
  auto* s = MakeScenario("Scenario1", {}, 100);
  const auto one = Shares(s, {a}, 3.0);
  // Pool "a" accepts only x = 0 yet answers every request at 3; a single entry also rules out
  // "none".
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one.at("a"), 1.0, 1e-9);
  const auto both = Shares(s, {a, b}, -4.0);
  EXPECT_NEAR(both.at("a"), 0.5, 0.04);
  EXPECT_NEAR(both.at("b"), 0.5, 0.04);
  EXPECT_EQ(s->GetFigureByPosition({}, 0.0), nullptr);
}

TEST_F(FigureChoiceTest, ReadingATemplateLeavesThePoolFree) {
  Pool* pool = FigurePool("probe", {{-1.0f, 1.0f}}, 7, 1);
  Entities::Figure* t = Scenario::TemplateFigure(pool);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->space, 7);
  EXPECT_EQ(t->index, 1);
  EXPECT_EQ(pool->Count(), 0);
  // A pool whose elements are not figures answers null, just as a null pool does.
  EXPECT_EQ(Scenario::TemplateFigure(controller->elements.coin.elements), nullptr);
  EXPECT_EQ(Scenario::TemplateFigure(nullptr), nullptr);
}

}  // namespace
}  // namespace Corvel::Application::Testing
