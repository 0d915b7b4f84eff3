// The fairness rule for obstacle figures: a gap of 1.5 to steer through, or a ramp over; and for a
// person, a way a finger of limited speed can steer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/content/FigureCheck.h"

namespace {

using Corvel::Application::SceneData::FigureCheck;
using Corvel::Application::SceneData::FigureCheckSettings;
using Corvel::Application::SceneData::FigureLayout;
using Corvel::Application::SceneData::FigurePart;
using Kind = FigurePart::Kind;

FigurePart Block(float x, float z, float w, float h = 1.6f, float d = 1.0f, float y = 0.0f) {
  FigurePart p;
  p.at = {x, z};
  p.size = {w, h, d};
  p.y = y;
  return p;
}
FigurePart Ramp(float x, float z, float w, float h, float d, bool rising = true) {
  FigurePart p = Block(x, z, w, h, d);
  p.kind = Kind::Ramp;
  p.rising = rising;
  return p;
}
FigureLayout Layout(std::vector<FigurePart> parts, int index = 0) {
  FigureLayout f;
  f.name = "test";
  f.space = 10;
  f.index = index;
  f.parts = std::move(parts);
  return f;
}
// A wall across the whole world with one gap [lo, hi] (in the figure's frame) at z.
std::vector<FigurePart> Wall(float lo, float hi, float z = 0.0f, float h = 1.6f) {
  return {Block((-10.0f + lo) * 0.5f, z, lo + 10.0f, h),
          Block((hi + 10.0f) * 0.5f, z, 10.0f - hi, h)};
}
std::vector<FigurePart> Join(std::vector<FigurePart> a, const std::vector<FigurePart>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A ramp up and a low wall across `width`: turned round, the wall stands before a ramp's high end.
std::vector<FigurePart> Hump(float width, float wallHeight) {
  return {Ramp(0, -3.25f, width, 1.2f, 3.5f), Block(0, 0, width, wallHeight, 2.0f)};
}
// The same with a ramp down behind the wall: the thrown ball comes down before that ramp's high
// end and meets it.
std::vector<FigurePart> Jump(float width, float wallHeight) {
  std::vector<FigurePart> parts = Hump(width, wallHeight);
  parts.push_back(Ramp(0, 3.25f, width, 1.2f, 3.5f, false));
  return parts;
}

struct Case {
  std::string name;
  FigureLayout figure;
  float x;
  bool turned;
  bool passable;
};

class PassableTest : public ::testing::TestWithParam<Case> {};

TEST_P(PassableTest, DecidesWhetherABallGetsPast) {
  const Case& c = GetParam();
  EXPECT_EQ(FigureCheck().Passable(c.figure, c.x, c.turned), c.passable);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, PassableTest,
    ::testing::Values(
        Case{"LoneBlock", Layout({Block(0, 0, 1.5f)}), 0.0f, false, true},
        Case{"FullWall", Layout(Wall(0, 0)), 0.0f, false, false},
        Case{"GapOfExactlyTheRule", Layout(Wall(-0.75f, 0.75f)), 0.0f, false, true},
        Case{"GapTooNarrow", Layout(Wall(-0.7f, 0.7f)), 0.0f, false, false},
        // A 2-wide gap centred at -4 leaves only 1.5 of it on the road; 1.7 would leave 1.2.
        // The ball's centre reaches the road's edge: a gap of 1.5 between a piece and the edge is
        // one of the rule, with room to spare; 0.9 is not.
        Case{"EdgeGapOfTheRule", Layout({Block(-1.5f, 0, 9.0f)}), 0.0f, false, true},
        Case{"EdgeGapTooNarrow", Layout({Block(-1.2f, 0, 9.6f)}), 0.0f, false, false},
        Case{"GapHalfOffTheRoad", Layout(Wall(-1.0f, 1.0f)), -4.0f, false, true},
        Case{"NarrowGapHalfOffTheRoad", Layout(Wall(-0.65f, 0.65f)), -4.0f, false, false},
        // Two walls with gaps on opposite sides: fine when there is room to cross between them,
        // not when the walls are so close that the ball cannot change lanes.
        Case{"StaggeredGapsFarApart", Layout(Join(Wall(-4, -2, -3), Wall(2, 4, 3))), 0.0f, false,
             true},
        Case{"StaggeredGapsTooClose", Layout(Join(Wall(-4, -2, -0.9f), Wall(2, 4, 0.9f))), 0.0f,
             false, false},
        Case{"BeamOverheadBlocksNothing", Layout({Block(0, 0, 20.0f, 0.5f, 1.0f, 1.8f)}), 0.0f,
             false, true},
        Case{"BeamTooLowIsAWall", Layout({Block(0, 0, 20.0f, 0.5f, 1.0f, 0.9f)}), 0.0f, false,
             false},
        Case{"RampOverLowWall", Layout(Hump(9.5f, 0.5f)), 0.0f, false, true},
        Case{"RampOverLowWallTurned", Layout(Hump(9.5f, 0.5f)), 0.0f, true, false},
        Case{"RampDownBehindTheWall", Layout(Jump(9.5f, 0.5f)), 0.0f, false, false},
        Case{"WallTooHighForTheRamp", Layout(Hump(9.5f, 1.6f)), 0.0f, false, false},
        Case{"WallWithoutRamp", Layout({Block(0, 0, 9.5f, 0.7f, 2.0f)}), 0.0f, false, false},
        // A ramp across the road launches the ball; turned round it shows its high end first: a
        // wall, not a launch.
        Case{"RampAlone", Layout({Ramp(0, 0, 9.5f, 1.2f, 3.5f)}), 0.0f, false, true},
        Case{"RampFacingAway", Layout({Ramp(0, 0, 9.5f, 1.2f, 3.5f)}), 0.0f, true, false},
        Case{"RampTooNarrowForTheBall",
             Layout({Ramp(0, -3, 0.8f, 1.2f, 3.5f), Block(0, 1, 9.5f, 0.7f, 1.0f)}), 0.0f, false,
             false}),
    [](const auto& info) { return info.param.name; });

TEST(FigureCheck, PlacesCoverEachRangeWithBothEndsWithinTheReach) {
  FigureCheck check;
  FigureLayout f = Layout({Block(0, 0, 1)});
  f.positions = {{-5.0f, -3.75f}, {2.0f, 2.0f}};
  const std::vector<float> places = check.Places(f);
  ASSERT_FALSE(places.empty());
  EXPECT_FLOAT_EQ(places.front(), -4.0f);  // clipped to where figures are laid
  EXPECT_NEAR(places[places.size() - 2], -3.75f, 1e-5);
  EXPECT_FLOAT_EQ(places.back(), 2.0f);

  f.positions.clear();
  EXPECT_FLOAT_EQ(check.Places(f).front(), -4.0f);
  EXPECT_FLOAT_EQ(check.Places(f).back(), 4.0f);
  f.positions = {{5.0f, 6.0f}};
  EXPECT_TRUE(check.Places(f).empty());
  EXPECT_NE(check.Problem(f), "");
}

TEST(FigureCheck, ProblemNamesThePlaceAndTheTurn) {
  FigureCheck check;
  // A block reaching 8 to the right of the figure's centre. Laid at 4 it runs off the road;
  // turned there it covers the road from -4 to 4. Laid at -4 it covers -4 to 4 too.
  FigureLayout f = Layout({Block(4.0f, 0, 8.0f)});
  f.positions = {{4.0f, 4.0f}};
  EXPECT_EQ(check.Problem(f), "no gap of 1.5 nor a way over at x = 4 (turned)");
  f.positions = {{-4.0f, -4.0f}};
  EXPECT_EQ(check.Problem(f), "no gap of 1.5 nor a way over at x = -4");
  f.positions = {{-1.0f, -1.0f}};  // never turned left of the centre
  EXPECT_EQ(check.Problem(f), "");
}

TEST(FigureCheck, SlidingFiguresAreCheckedOverTheirWholeTravel) {
  FigureCheck check;
  // 7 wide: at the centre it leaves 1 on each side, where the ball's centre can still reach the
  // edge; 7.5 wide it closes the road there.
  FigureLayout slide = Layout({Block(0, 0, 7.0f)}, 1);
  slide.positions = {{-4.0f, -4.0f}};
  EXPECT_EQ(check.Problem(slide), "");
  slide.parts = {Block(0, 0, 7.5f)};
  EXPECT_EQ(check.Problem(slide), "no gap of 1.5 nor a way over at x = -0.2");
  FigureLayout still = slide;
  still.index = 0;  // laid at -4 and never moving, the same block leaves the right side open
  EXPECT_EQ(check.Problem(still), "");
}

// ---- a person's finger ----

// 25 units a second sideways, gathered over 0.05 s, at the game's slowest and fastest speeds.
FigureCheckSettings Person(float sight = 100.0f) {
  FigureCheckSettings s;
  s.speeds = {24.0f, 56.0f};
  s.lateral = 25.0f;
  s.lag = 0.05f;
  s.reaction = 0.3f;
  s.sight = sight;
  return s;
}
// A wall with one gap 3 wide and a thin post `behind` along z, `aside` across from its middle.
FigureLayout WallAndPost(float behind, float aside) {
  return Layout(
      {Block(-5.25f, -1.5f, 7.5f), Block(5.25f, -1.5f, 7.5f), Block(aside, -1.5f + behind, 0.5f)});
}

struct PersonCase {
  std::string name;
  FigureLayout figure;
  float x;
  FigureCheckSettings settings;
  bool passable;
};

class PersonTest : public ::testing::TestWithParam<PersonCase> {};

TEST_P(PersonTest, DecidesWhetherAFingerGetsTheBallPast) {
  const PersonCase& c = GetParam();
  EXPECT_EQ(FigureCheck(c.settings).Passable(c.figure, c.x, false), c.passable);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, PersonTest,
    ::testing::Values(
        // The post 3 behind the gap, on its line: steering round it leaves 1 unit of road.
        PersonCase{"PostOnTheGapsLine", WallAndPost(3.0f, 0.0f), -4.0f, Person(), false},
        PersonCase{"PostOnTheGapsLineFreeSteering", WallAndPost(3.0f, 0.0f), -4.0f,
                   FigureCheckSettings{}, true},
        PersonCase{"PostFarBehindTheGap", WallAndPost(8.0f, 0.0f), -4.0f, Person(), true},
        PersonCase{"PostBesideTheWayOut", WallAndPost(5.0f, 1.75f), -4.0f, Person(), true},
        // Gaps on opposite sides 3 apart along z: a free ball crosses, a finger is too slow; 20
        // apart it makes it.
        PersonCase{"StaggeredGapsClose", Layout(Join(Wall(-4, -2, -1.5f), Wall(2, 4, 1.5f))), 0.0f,
                   Person(), false},
        PersonCase{"StaggeredGapsFar", Layout(Join(Wall(-4, -2, -10), Wall(2, 4, 10))), 0.0f,
                   Person(), true},
        // The only gap at the far edge: made out 100 ahead there is time to get there; made out
        // 5 ahead, with the reaction, there is none.
        PersonCase{"EdgeGapSeenEarly", Layout(Wall(3.0f, 4.5f)), 0.0f, Person(100.0f), true},
        PersonCase{"EdgeGapSeenLate", Layout(Wall(3.0f, 4.5f)), 0.0f, Person(5.0f), false},
        PersonCase{"RampOverLowWall", Layout(Hump(9.5f, 0.5f)), 0.0f, Person(), true}),
    [](const auto& info) { return info.param.name; });

TEST(FigureCheck, PersonsProblemNamesThePlaceSpeedAndPinch) {
  FigureLayout f = WallAndPost(3.0f, 0.0f);
  EXPECT_EQ(FigureCheck(Person()).Problem(f),
            "no way a finger can steer at x = -4: at 56 a second the ball must move 0.25 sideways "
            "between z = -0.5 and 0.5 (0.02 s), a finger moves it 0.08 (25 a second)");
}

TEST(FigureCheck, SlidingFiguresAreMetAtEveryMomentOfTheirSlide) {
  const FigureCheck check(Person());
  FigureLayout narrow = Layout({Block(0, 0, 1.5f, 1.6f, 1.5f)}, 1);
  EXPECT_EQ(check.Problem(narrow), "");
  // A column of three 3-wide blocks sweeps across too fast to slip past, though it leaves a gap
  // wherever it stands.
  FigureLayout column = Layout({Block(0, -3, 3.0f, 1.6f, 1.5f), Block(0, 0, 3.0f, 1.6f, 1.5f),
                                Block(0, 3, 3.0f, 1.6f, 1.5f)},
                               1);
  for (float x : check.Places(column)) ASSERT_TRUE(check.Passable(column, x, false)) << x;
  EXPECT_NE(check.SlidingPinch(column, false).find("no way a finger can steer past it sliding"),
            std::string::npos);
  EXPECT_EQ(FigureCheck().SlidingPinch(column, false), "");  // free steering: standing check only
}

// Moments of a slide between those tried, and speeds between the slowest and the fastest: a way
// that closes only there is still found closed.
TEST(FigureCheck, NoMomentOfASlideNorSpeedBetweenThoseTriedIsMissed) {
  // Every speed of the game's range, every 2 a second.
  FigureCheckSettings every = Person();
  every.speeds.clear();
  for (float v = 24.0f; v <= 56.0f; v += 2.0f) every.speeds.push_back(v);
  // A 5.75-wide sliding block: tried every 0.05 s of its slide without room for the moments
  // between, it looked fair; tried every 0.01 s with that room, or every 0.0025 s, it is not.
  const FigureLayout wide = Layout({Block(0, 0, 5.75f, 1.6f, 1.5f)}, 1);
  for (const float step : {0.05f, 0.01f, 0.0025f}) {
    FigureCheckSettings s = every;
    s.slideStep = step;
    EXPECT_NE(FigureCheck(s).SlidingPinch(wide, false), "") << step;
  }
  FigureCheckSettings coarse = every;
  coarse.slideStep = 0.01f;
  EXPECT_EQ(FigureCheck(coarse).SlidingPinch(Layout({Block(0, 0, 5.6f, 1.6f, 1.5f)}, 1), false),
            "");
  // The sliding figure the shipped data had three 1.75-wide staggered blocks in (now 1.5 wide):
  // refused across the range.
  const FigureLayout staggered =
      Layout({Block(-1.25f, -3, 1.75f, 1.6f, 1.5f), Block(1.25f, 0, 1.75f, 1.6f, 1.5f),
              Block(-1.25f, 3, 1.75f, 1.6f, 1.5f)},
             1);
  EXPECT_NE(FigureCheck(every).SlidingPinch(staggered, false).find("past it sliding"),
            std::string::npos);
}

}  // namespace
