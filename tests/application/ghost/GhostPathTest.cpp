// The kept path of a ball and the ghost's replay of it: the packing keeps every pose close to the
// ball's, the error does not grow along a long race, and the replay runs straight between poses.
#include <gtest/gtest.h>

#include <cmath>

#include "application/ghost/GhostPath.h"

namespace {

using Corvel::Application::Ghosts::GhostPath;

// A ball weaving from side to side down a long road, now and then hopping, once put back 50.
glm::vec3 Weaving(int step) {
  const double t = step * 0.02;
  float z = static_cast<float>(10.0 + 28.0 * t);
  if (step > 20000) z -= 50.0f;  // a revive puts the ball down behind where it crashed
  const auto x = static_cast<float>(4.2 * std::sin(t * 1.7));
  const float y = (step / 400) % 5 == 0 ? static_cast<float>(0.5 + 2.5 * std::sin(t)) : 0.5f;
  return {x, std::max(y, 0.5f), z};
}

TEST(GhostPath, KeptPosesStayWithinTheirResolutionAlongAHalfHourRace) {
  GhostPath path;
  constexpr int kSteps = 30 * 60 * 50;  // half an hour at 50 steps a second
  for (int s = 0; s <= kSteps; s += GhostPath::kStepsPerSample) path.Add(Weaving(s));
  ASSERT_EQ(path.size(), size_t(kSteps / GhostPath::kStepsPerSample + 1));
  double worstX = 0, worstY = 0, worstZ = 0;
  for (int s = 0; s <= kSteps; s += GhostPath::kStepsPerSample) {
    const glm::vec3 kept = path.At(s), real = Weaving(s);
    worstX = std::max(worstX, double(std::abs(kept.x - real.x)));
    worstY = std::max(worstY, double(std::abs(kept.y - real.y)));
    worstZ = std::max(worstZ, double(std::abs(kept.z - real.z)));
  }
  EXPECT_LE(worstX, 1.0 / 128 + 1e-6);
  EXPECT_LE(worstY, 1.0 / 64 + 1e-6);
  // Along z the float of the ball itself is the coarser one at 50000 units.
  EXPECT_LE(worstZ, 1.0 / 128 + 0.004);
  // The words alone give the same path back.
  const GhostPath again = GhostPath::FromWords(path.words());
  for (int s : {0, 5, 12345, 20005, kSteps}) EXPECT_EQ(again.At(s), path.At(s)) << s;
}

TEST(GhostPath, BetweenPosesTheReplayRunsStraightAndHoldsAtBothEnds) {
  GhostPath path;
  EXPECT_EQ(path.At(3), glm::vec3(0.0f)) << "an empty path stays at the origin";
  path.Add({0.0f, 0.5f, 10.0f});
  path.Add({1.0f, 0.5f, 12.0f});
  path.Add({-1.0f, 1.5f, 15.0f});
  const struct {
    double step;
    glm::vec3 at;
  } cases[] = {
      {-4, {0.0f, 0.5f, 10.0f}},   // before the start: the first pose
      {0, {0.0f, 0.5f, 10.0f}},    //
      {2.5, {0.5f, 0.5f, 11.0f}},  // half way between the first two
      {5, {1.0f, 0.5f, 12.0f}},    //
      {9, {-0.6f, 1.3f, 14.4f}},   // four fifths of the way to the last
      {10, {-1.0f, 1.5f, 15.0f}},  //
      {60, {-1.0f, 1.5f, 15.0f}},  // after the end: the last pose
  };
  for (const auto& c : cases) {
    const glm::vec3 p = path.At(c.step);
    EXPECT_NEAR(p.x, c.at.x, 1e-5) << c.step;
    EXPECT_NEAR(p.y, c.at.y, 1e-5) << c.step;
    EXPECT_NEAR(p.z, c.at.z, 1e-5) << c.step;
  }
  EXPECT_EQ(path.LastStep(), 10.0);
}

TEST(GhostPath, AHiddenStretchHidesTheGhostFromTheLastPoseOnAndKeepsTheWayAfterIt) {
  GhostPath path;
  path.Add({1.0f, 0.5f, 10.0f});   // step 0
  path.Add({1.0f, 0.5f, 13.0f});   // step 5: the last pose before the crash
  path.AddHidden();                // step 10
  path.AddHidden();                // step 15
  path.Add({0.0f, 0.5f, -30.0f});  // step 20: put down 43 back
  path.Add({0.0f, 0.5f, -27.0f});  // step 25
  const struct {
    double step;
    bool hidden;
  } cases[] = {{0, false},   {5, false},  {6, true},   {10, true},  {17, true},
               {19.9, true}, {20, false}, {22, false}, {25, false}, {40, false}};
  for (const auto& c : cases) EXPECT_EQ(path.Hidden(c.step), c.hidden) << c.step;
  EXPECT_EQ(path.At(15), path.At(5)) << "a hidden sample stays where the ball was last seen";
  EXPECT_NEAR(path.At(25).z, -27.0f, 1e-2) << "and the way on is not shifted by it";
  EXPECT_TRUE(GhostPath().Hidden(0)) << "an empty path shows nothing";
  // The lowest height a pose can hold is the one above the mark.
  GhostPath low;
  low.Add({0.0f, -50.0f, 0.0f});
  EXPECT_FALSE(low.Hidden(0));
}

TEST(GhostPath, PosesOutsideTheRangesAreHeldAtTheirEdges) {
  GhostPath path;
  path.Add({20.0f, -30.0f, 0.0f});    // off the road, far below it
  path.Add({-20.0f, 40.0f, 500.0f});  // a jump of 500 along z: 64 of it is kept
  path.Add({NAN, INFINITY, NAN});     // nonsense keeps the last z and a neutral x, y
  EXPECT_NEAR(path.At(0).x, 7.984f, 1e-3);
  EXPECT_NEAR(path.At(0).y, -3.97f, 1e-2);
  EXPECT_NEAR(path.At(5).x, -8.0f, 1e-3);
  EXPECT_NEAR(path.At(5).y, 11.97f, 1e-2);
  EXPECT_NEAR(path.At(5).z, 63.98f, 1e-2);
  EXPECT_NEAR(path.At(10).z, path.At(5).z, 1e-5);
  // The next pose catches up from where the path is, not from where the ball was asked to be.
  path.Add({0.0f, 0.5f, 100.0f});
  EXPECT_NEAR(path.At(15).z, 100.0f, 1e-2);
}

}  // namespace
