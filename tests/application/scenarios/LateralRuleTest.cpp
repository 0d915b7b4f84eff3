// Where across the road each scenario lays its figures, how often at the edges, and whether it
// turns them to face the open side.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "application/generators/scenarios/Scenario1.h"
#include "application/generators/scenarios/Scenario2.h"
#include "application/generators/scenarios/Scenario2A.h"
#include "application/generators/scenarios/Scenario3.h"
#include "application/generators/scenarios/Scenario3A.h"
#include "application/generators/scenarios/Scenario4A.h"
#include "application/generators/scenarios/Scenario5.h"
#include "application/generators/scenarios/Scenario5A.h"
#include "application/generators/scenarios/ScenarioAllBlock.h"
#include "application/generators/scenarios/ScenarioArch.h"
#include "application/generators/scenarios/ScenarioLuzhan2.h"
#include "application/generators/scenarios/ScenarioLuzhan3.h"
#include "application/generators/scenarios/ScenarioLuzhanAll.h"
#include "application/generators/scenarios/ScenarioMove.h"
#include "application/generators/scenarios/ScenarioQiang1.h"
#include "application/generators/scenarios/ScenarioZhuzi.h"

namespace Corvel::Application::Testing {
namespace {

using namespace Generators;

// Lays 1500 figures from each scenario class and checks where they stand, how often they land on
// fixed spots and which way they face. A table of RuleCase rows holds the expectations; Maker
// turns a scenario class into a factory, so one loop can serve all the classes. Lay creates one
// figure per step, notes its x and turn and returns it to the pool before the next step. A second
// test lets two scenarios share a pool to see that no turn is carried over.
bool Band(double x, double lo, double hi) { return x >= lo && x <= hi; }
// Exact comparison works because 4 and -4 have exact floating-point values and are expected as
// fixed spots, not as results of a random range.
bool Edge(double x) { return x == 4.0 || x == -4.0; }

// `turned` does not mean that all figures are turned: it applies to those at x >= 0, while figures
// on the left keep facing forward.
struct RuleCase {
  const char* name;
  std::function<Scenario*(ScenarioFixture&, Pool*)> make;
  std::function<bool(double)> allowed;
  bool turned;
  // Share of figures expected at exactly these positions (a draw's odds), checked within 0.04.
  std::map<double, double> shares;
};

template <typename T>
std::function<Scenario*(ScenarioFixture&, Pool*)> Maker();

class LateralRuleTest : public ScenarioFixture {
 public:
  // The huge length keeps the stretch from ending within the draws, so no restart gap or new
  // stretch mixes into the shares. It is public because the lambda made by Maker calls it from
  // outside the class.
  template <typename T>
  Scenario* Make(Pool* pool) {
    return MakeScenario<T>({pool}, 100000000);
  }
  // Lays `n` figures from `s` (each given back at once) and returns their x and turn.
  std::vector<std::pair<double, double>> Lay(Scenario* s, Pool* pool, int n) {
    generator->distance = 1.0e9f;
    s->Reset();
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < n; ++i) {
      s->Create();
      auto used = InUse(pool);
      // The code below takes element 0, so an empty list must stop the loop; more than one would
      // mean a step laid extra figures or an earlier one was not given back.
      if (used.size() != 1) {
        ADD_FAILURE() << "expected one figure per step";
        break;
      }
      out.emplace_back(Where(used[0]).x, Corvel::Node_Rotation::GetRotationY(used[0]));
      // The node will be used again in the next step, so a movement started for this laying must
      // not go on changing it.
      used[0]->StopTweens();
      used[0]->Destroy(true);
    }
    return out;
  }
};

// The cast down from ScenarioFixture is valid only because the test passes itself, a
// LateralRuleTest, as the fixture.
template <typename T>
std::function<Scenario*(ScenarioFixture&, Pool*)> Maker() {
  return [](ScenarioFixture& f, Pool* p) { return static_cast<LateralRuleTest&>(f).Make<T>(p); };
}

TEST_F(LateralRuleTest, EachScenarioDrawsItsOwnPositionsAndTurns) {
  constexpr double kHalf = 50.0 / 101.0;  // a 50 % chance: 0..49 of 0..100
  // The shares multiply the odds of successive rolls. Scenario2 goes to an edge in 60 of 101 cases
  // and then picks the right side in 50 of 101, so x = 4 is expected in about 0.594 * 0.495 =
  // 0.294 of the draws. Where the listed shares do not add up to 1, the rest falls on positions
  // checked only by `allowed`.
  const std::vector<RuleCase> cases = {
      {"Scenario1", Maker<Scenario1>(), [](double x) { return Band(x, -4, 4); }, false, {}},
      {"Scenario2",
       Maker<Scenario2>(),
       [](double x) { return Band(x, -4, -2) || Band(x, 2, 4); },
       true,
       {{4.0, 60.0 / 101.0 * kHalf}, {-4.0, 60.0 / 101.0 * (1 - kHalf)}}},
      {"Scenario2A",
       Maker<Scenario2A>(),
       [](double x) { return Band(x, -2, 2) || Edge(x); },
       false,
       {{4.0, kHalf * kHalf}}},
      {"Scenario3", Maker<Scenario3>(), [](double x) { return x == -4.0; }, false, {{-4.0, 1.0}}},
      {"Scenario3A",
       Maker<Scenario3A>(),
       [](double x) { return Band(x, -2, 2) || Edge(x); },
       true,
       {{4.0, 80.0 / 101.0 * kHalf}}},
      {"Scenario4A",
       Maker<Scenario4A>(),
       [](double x) { return Band(x, -2, 2) || Edge(x); },
       false,
       {{-4.0, 40.0 / 101.0 * (1 - kHalf)}}},
      {"Scenario5",
       Maker<Scenario5>(),
       [](double x) { return Band(x, -2, 2) || Edge(x); },
       false,
       {{4.0, kHalf * kHalf}}},
      {"Scenario5A",
       Maker<Scenario5A>(),
       [](double x) { return Band(x, -2, 2) || Edge(x); },
       true,
       {{4.0, 40.0 / 101.0 * kHalf}}},
      {"ScenarioAllBlock",
       Maker<ScenarioAllBlock>(),
       [](double x) { return Band(x, -2, 2) || Edge(x); },
       true,
       {{-4.0, 80.0 / 101.0 * (1 - kHalf)}}},
      {"ScenarioArch", Maker<ScenarioArch>(), Edge, true, {{4.0, kHalf}, {-4.0, 1 - kHalf}}},
      {"ScenarioLuzhan2",
       Maker<ScenarioLuzhan2>(),
       [](double x) { return x == -4.0 || x == -2.0 || x == 0.0; },
       false,
       {{-4.0, 26.0 / 101.0}, {-2.0, 25.0 / 101.0}, {0.0, 50.0 / 101.0}}},
      {"ScenarioLuzhan3",
       Maker<ScenarioLuzhan3>(),
       [](double x) { return x == -4.0 || x == -2.0 || x == 0.0; },
       false,
       {{-4.0, 61.0 / 101.0}, {-2.0, 20.0 / 101.0}, {0.0, 20.0 / 101.0}}},
      {"ScenarioLuzhanAll",
       Maker<ScenarioLuzhanAll>(),
       [](double x) { return Band(x, -2, 2) || x == -4.0; },
       false,
       {{-4.0, 45.0 / 101.0}, {2.0, 10.0 / 101.0}}},
      {"ScenarioMove", Maker<ScenarioMove>(), [](double x) { return Band(x, -4, 4); }, false, {}},
      {"ScenarioQiang1", Maker<ScenarioQiang1>(), Edge, false, {{4.0, kHalf}, {-4.0, 1 - kHalf}}},
      {"ScenarioZhuzi",
       Maker<ScenarioZhuzi>(),
       [](double x) { return x == -4.0 || x == -2.0 || x == 0.0; },
       false,
       {{-4.0, 31.0 / 101.0}, {-2.0, 30.0 / 101.0}, {0.0, 40.0 / 101.0}}},
  };
  // For a share near one half, 1500 draws give a spread of about 0.013, so the tolerance of 0.04
  // is roughly three times that.
  constexpr int kDraws = 1500;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A figure without ranges fits everywhere, so the position comes from the scenario's rule
    // alone and no draw fails for want of a figure.
    Pool* pool = FigurePool(std::string("any.") + c.name, {}, 2);
    Scenario* s = c.make(*this, pool);
    std::map<double, int> at;
    bool left = false, right = false;
    for (const auto& [x, turn] : Lay(s, pool, kDraws)) {
      EXPECT_TRUE(c.allowed(x)) << "x = " << x;
      // The lanes the scenario declares for the load-time check hold every position it draws.
      bool declared = false;
      for (const Scenario::Lane& lane : s->Lanes())
        declared = declared || Band(x, lane.min, lane.max);
      EXPECT_TRUE(declared) << "x = " << x << " is outside the declared lanes";
      // The double abs accepts 180 and -180 alike, since both are the same half turn.
      const bool faced = std::abs(std::abs(turn) - 180.0) < 0.01;
      // This checks both directions: a missing turn on the right fails, and so does an unwanted
      // one on the left. The middle, x = 0, counts as right.
      EXPECT_EQ(faced, c.turned && x >= 0.0) << "x = " << x << ", turn " << turn;
      if (!faced) {
        EXPECT_NEAR(turn, 0.0, 0.01);
      }
      at[x] += 1;
      left = left || x < 0.0;
      right = right || x > 0.0;
    }
    // A spot that was never drawn is inserted by at[x] with count 0, so it shows up as a share of
    // 0 and fails against its expected odds.
    for (const auto& [x, share] : c.shares)
      EXPECT_NEAR(static_cast<double>(at[x]) / kDraws, share, 0.04) << "share at x = " << x;
    // The points 1 and 4 probe the right half. Scenario3, for one, allows only -4 and is skipped
    // here, while ScenarioLuzhanAll allows 1 and must fill both sides.
    if (!c.allowed(1.0) && !c.allowed(4.0)) continue;  // laid on the left only
    EXPECT_TRUE(left && right) << "both halves of the road get figures";
  }
}

TEST_F(LateralRuleTest, TurnedScenariosFaceAPooledFigureAgainOnItsNextUse) {
  // A figure turned by one scenario comes back from the pool; an unturned scenario lays it facing
  // forward again.
  Pool* pool = FigurePool("shared", {}, 2);
  auto* arch = MakeScenario<ScenarioArch>({pool}, 100000000);
  auto* walls = MakeScenario<ScenarioQiang1>({pool}, 100000000);
  generator->distance = 1.0e9f;
  // The arch turns its figure only on the right side, about half the time. Over 40 rounds it is
  // practically certain that some turned figure gets passed on to the walls.
  for (int i = 0; i < 40; ++i) {
    arch->Reset();
    arch->Create();
    // Returned while it may still be turned, so that the other scenario picks up the same pool's
    // figure in that state.
    InUse(pool)[0]->Destroy(true);
    walls->Reset();
    walls->Create();
    EXPECT_NEAR(Corvel::Node_Rotation::GetRotationY(InUse(pool)[0]), 0.0, 0.01);
    InUse(pool)[0]->Destroy(true);
  }
}

}  // namespace
}  // namespace Corvel::Application::Testing
