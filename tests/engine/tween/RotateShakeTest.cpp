/*
 * Checks the two tween drivers that do more than interpolate between two values. Rotations work
 * out a signed change per axis, so they take the short way round, and still finish on the exact
 * angles requested. Shakes build a list of random points around the start value when they begin,
 * move through them and return to the start. Both are tested directly on the driver and through
 * TweenManager, and the random generator is seeded wherever points are drawn so that runs repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/RotationDriver.h"
#include "engine/tween/ShakeDriver.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace Engine {
namespace {

using TweenTest::Vec3Value;

// Angles in degrees. change is the signed turn from the start, not the angle reached.
struct TurnCase {
  float from;
  float to;
  float change;
};

// Whole turns are taken out of the difference: 350 to 10 is -340 + 360 = 20, and -30 to 400 is 430
// - 360 = 70. An exact half turn keeps the direction asked for, so both 180 and -180 can come out.
TEST(RotateTest, EachAxisTurnsTheShortestWay) {
  const TurnCase table[] = {
      {0.0f, 270.0f, -90.0f},  {350.0f, 10.0f, 20.0f},   {10.0f, 350.0f, -20.0f},
      {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, -180.0f}, {720.0f, 30.0f, 30.0f},
      {-30.0f, 400.0f, 70.0f}, {0.0f, 0.0f, 0.0f},
  };
  for (const TurnCase& c : table) {
    // x and z get the case's start angle while y starts from 0, so y has a different change and is
    // not compared.
    glm::vec3 change = RotationDriver::ShortestChange({c.from, 0.0f, c.from}, {c.to, c.to, c.to});
    EXPECT_NEAR(change.x, c.change, 1e-4f) << c.from << " -> " << c.to;
    EXPECT_NEAR(change.z, c.change, 1e-4f) << c.from << " -> " << c.to;
  }
}

TEST(RotateTest, RotateToGoesTheShortWayAndEndsOnTheAnglesAsked) {
  TweenManager m;
  Vec3Value r;
  r.value = {0.0f, 350.0f, 90.0f};
  // y changes by +20, so it stands at 360 halfway. The end must be the 10 that was asked for and
  // not 370, although both are the same direction.
  m.RotateTo(r.Get(), r.Set(), {0.0f, 10.0f, 0.0f}, 1.0f)->SetEase(Ease::Linear);
  m.Update(0.5f);
  EXPECT_NEAR(r.value.y, 360.0f, 1e-4f);  // through 0, not back through 180
  EXPECT_NEAR(r.value.z, 45.0f, 1e-4f);
  m.Update(0.5f);
  EXPECT_EQ(r.value, glm::vec3(0.0f, 10.0f, 0.0f));
}

class ShakeTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random points, and with them the limits checked below, the same in
  // every run.
  void SetUp() override { Random::Seed(1234); }

  TweenManager m;
  Vec3Value p;
};

TEST_F(ShakeTest, ShakeMovesAroundTheStartAndEndsExactlyThere) {
  p.value = {1.0f, 2.0f, 3.0f};
  TweenPtr t = m.Shake(p.Get(), p.Set(), 0.5f, 2.0f, 10, 90.0f, true);
  float farthest = 0.0f;
  // 29 frames of 1/60 s are about 0.483 s, just short of the 0.5 s duration, so every sample falls
  // inside the shake.
  for (int i = 0; i < 29; ++i) {
    m.Update(1.0f / 60.0f);
    float d = glm::length(p.value - glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_LE(d, 2.0f + 1e-4f);
    farthest = std::max(farthest, d);
  }
  // Without this lower limit a shake that never moved would pass as well.
  EXPECT_GT(farthest, 0.5f);
  m.Update(1.0f);
  EXPECT_EQ(p.value, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FALSE(t->IsActive());
}

struct SegmentCase {
  float duration;
  int vibrato;
  int segments;
};

TEST(ShakeSegmentsTest, AboutVibratoTimesDurationAndAtLeastTwo) {
  // 0.1 s at 10 per second gives one segment, which is raised to 2. Zero or negative input ends at
  // the same minimum.
  const SegmentCase table[] = {{1.0f, 10, 10}, {2.0f, 10, 20}, {0.5f, 3, 2}, {0.1f, 10, 2},
                               {1.0f, 0, 2},   {0.0f, 10, 2},  {1.0f, -5, 2}};
  for (const SegmentCase& c : table) {
    EXPECT_EQ(ShakeDriver::SegmentCount(c.duration, c.vibrato), c.segments)
        << c.duration << " s, vibrato " << c.vibrato;
  }
}

// Builds the path without a manager. Begin must run first, as it fills the points. One second at
// vibrato 8 makes 8 segments and so 9 points. The driver's lambdas refer to the local value, so
// only the points leave this function.
std::vector<glm::vec3> PointsOf(float randomness, bool fade) {
  glm::vec3 value{0.0f};
  ShakeDriver shake([&] { return value; }, [&](glm::vec3 v) { value = v; }, 1.0f, 3.0f, 8,
                    randomness, fade);
  shake.Begin();
  return shake.Points();
}

TEST_F(ShakeTest, PointsFollowStrengthFadeAndRandomness) {
  std::vector<glm::vec3> steady = PointsOf(45.0f, false);
  ASSERT_EQ(steady.size(), 9u);
  EXPECT_EQ(steady.front(), glm::vec3(0.0f));
  EXPECT_EQ(steady.back(), glm::vec3(0.0f));
  // Skips the first and last points, which are the start itself and have length 0.
  for (size_t i = 1; i + 1 < steady.size(); ++i) EXPECT_NEAR(glm::length(steady[i]), 3.0f, 1e-4f);

  std::vector<glm::vec3> fading = PointsOf(45.0f, true);
  // Starts at 2 because point 1 follows the start, whose length of 0 it could not be shorter than.
  for (size_t i = 2; i + 1 < fading.size(); ++i)
    EXPECT_LT(glm::length(fading[i]), glm::length(fading[i - 1])) << "point " << i;

  // No randomness: every point is opposite the previous one, in the xy plane.
  std::vector<glm::vec3> zigzag = PointsOf(0.0f, false);
  for (size_t i = 2; i + 1 < zigzag.size(); ++i) {
    // Two opposite vectors of length 3 have the dot product -3 * 3 = -9.
    EXPECT_NEAR(glm::dot(zigzag[i], zigzag[i - 1]), -9.0f, 1e-3f);
    EXPECT_NEAR(zigzag[i].z, 0.0f, 1e-6f);
  }
}

TEST_F(ShakeTest, SameSeedSamePath) {
  Random::Seed(77);
  std::vector<glm::vec3> first = PointsOf(90.0f, true);
  // Without seeding again, the second path would continue the random sequence and differ from the
  // first.
  Random::Seed(77);
  std::vector<glm::vec3> second = PointsOf(90.0f, true);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace Engine
