// The load-time proof that figures cover every lateral position a scenario can draw.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "application/generators/scenarios/LaneCoverage.h"

namespace Corvel::Application::Testing {
namespace {

using Generators::FirstUncovered;
using Lane = Generators::Scenario::Lane;

// Feeds hand-made lanes and figure ranges to FirstUncovered and compares the first gap it reports.
// No scene is needed, because the function works on plain numbers. Each inner list holds the
// ranges of one figure, and an empty one stands for a figure that fits anywhere. With the lane -2
// to 2 and figures at -2 to -0.5 and 0.5 to 2, the answer is the hole from -0.5 to 0.5; no value
// means full cover.
TEST(LaneCoverageTest, FindsTheFirstStretchNoFigureAccepts) {
  struct Case {
    const char* name;
    Lane lane;
    std::vector<std::vector<Lane>> figures;
    std::optional<Lane> gap;
  };
  const std::vector<Case> cases = {
      {"a free figure covers all", {-4, 4}, {{{0, 0}}, {}}, std::nullopt},
      {"no figures", {4, 4}, {}, Lane{4, 4}},
      {"a point inside a range", {-2, -2}, {{{-4, -1}}}, std::nullopt},
      {"a point on a range's end", {4, 4}, {{{2, 4}}}, std::nullopt},
      {"a point just outside", {4, 4}, {{{-4, 3.99f}}}, Lane{4, 4}},
      {"ranges of several figures join", {-2, 2}, {{{-2, 0}}, {{0, 1}, {0.5f, 2}}}, std::nullopt},
      {"overlapping ranges of one figure", {-4, 4}, {{{-4, 1}, {-1, 4}}}, std::nullopt},
      {"a hole in the middle", {-2, 2}, {{{-2, -0.5f}}, {{0.5f, 2}}}, Lane{-0.5f, 0.5f}},
      {"the start uncovered", {-2, 2}, {{{-1, 2}}}, Lane{-2, -1}},
      {"the end uncovered", {-2, 2}, {{{-3, 1}}}, Lane{1, 2}},
      {"a range wholly before the lane", {-2, 2}, {{{-4, -3}}, {{-2, 2}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto gap = FirstUncovered(c.lane, c.figures);
    ASSERT_EQ(gap.has_value(), c.gap.has_value());
    // Both sides are known to agree by now, so an empty result leaves no ends to compare.
    if (!gap) continue;
    EXPECT_FLOAT_EQ(gap->min, c.gap->min);
    EXPECT_FLOAT_EQ(gap->max, c.gap->max);
  }
}

}  // namespace
}  // namespace Corvel::Application::Testing
