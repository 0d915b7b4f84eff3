/*
 * Checks the easing curves that turn a progress u from 0 to 1 into an eased value. Evaluate takes
 * the curve, u, the duration in seconds, an amplitude and a period, where a period of 0 selects
 * the default. Tables pin single points of the curves, and the other tests check properties: exact
 * ends, symmetry, overshoot, period scaling and continuity. The tests share no changing state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/tween/Ease.h"

namespace Engine {
namespace {

// Kept by hand: a curve missing from this list is not covered by the check of the exact ends.
constexpr std::array kAllEases = {
    Ease::Linear,  Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad,  Ease::InSine,
    Ease::OutSine, Ease::InOutSine, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,
    Ease::InBack,  Ease::OutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic};

// Fixes the duration at one second, with the default amplitude and period, for tests that look
// only at the shape.
float At(Ease e, float u) { return Evaluate(e, u, 1.0f, kDefaultEaseAmplitude, 0.0f); }

struct CheckValue {
  float amplitude;
  float u;
  float expected;
};

// The rows with amplitude 1 fit 1 + 2^(-10u) * sin(2 pi (u - 0.075) / 0.3). At u = 0.1 that is 1 +
// 0.5 * sin(30 degrees) = 1.25. The last row expects the same value for amplitude 0, since smaller
// amplitudes are raised to 1.
TEST(EaseTest, OutElasticMatchesReferenceValues) {
  const CheckValue table[] = {
      {kDefaultEaseAmplitude, 0.05f, 1.48952f},
      {kDefaultEaseAmplitude, 0.1f, 1.84614f},
      {kDefaultEaseAmplitude, 0.25f, 0.70084f},
      {kDefaultEaseAmplitude, 0.5f, 0.97837f},
      {kDefaultEaseAmplitude, 0.75f, 1.00552f},
      {1.0f, 0.05f, 0.64645f},
      {1.0f, 0.1f, 1.25f},
      {1.0f, 0.25f, 0.91161f},
      {1.0f, 0.5f, 1.01562f},
      {1.0f, 0.75f, 1.00552f},
      {0.0f, 0.1f, 1.25f},  // below 1 counts as 1
  };
  for (const CheckValue& c : table) {
    EXPECT_NEAR(Evaluate(Ease::OutElastic, c.u, 1.0f, c.amplitude, 0.0f), c.expected, 1e-4f)
        << "amplitude " << c.amplitude << " u " << c.u;
  }
}

struct Point {
  Ease ease;
  float u;
  float expected;
};

// The expected values can be worked out by hand. Out-quad at 0.25 is 1 - 0.75^2 = 0.4375, and
// in-out-quad at 0.75 is 1 - 2 * 0.25^2 = 0.875.
TEST(EaseTest, CurvesMatchTheirFormulas) {
  const float pi = 3.14159265f;
  const Point table[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(pi / 4.0f)},
      {Ease::InOutSine, 0.25f, -(std::cos(pi * 0.25f) - 1.0f) / 2.0f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
  };
  for (const Point& p : table) {
    EXPECT_NEAR(At(p.ease, p.u), p.expected, 1e-6f) << static_cast<int>(p.ease) << " at " << p.u;
  }
}

// Compares with EXPECT_EQ on purpose, so that a finished tween lands on its end value. The elastic
// formula alone would miss it: with amplitude 1 it gives about 1.0005 at u = 1.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : kAllEases) {
    // The duration of 0 matters for the elastic curves, whose default period is a share of the
    // duration and would be 0 as well. The ends must still come out exact.
    for (float duration : {1.0f, 0.4f, 0.0f}) {
      EXPECT_EQ(Evaluate(e, 0.0f, duration, kDefaultEaseAmplitude, 0.0f), 0.0f)
          << static_cast<int>(e);
      EXPECT_EQ(Evaluate(e, 1.0f, duration, kDefaultEaseAmplitude, 0.0f), 1.0f)
          << static_cast<int>(e);
      // Out of range u is clamped.
      EXPECT_EQ(Evaluate(e, -0.5f, duration, kDefaultEaseAmplitude, 0.0f), 0.0f);
      EXPECT_EQ(Evaluate(e, 2.0f, duration, kDefaultEaseAmplitude, 0.0f), 1.0f);
    }
  }
}

// The second half mirrors the first, so the values at u and 1 - u add up to 1. For in-out-quad at
// 0.3 that is 0.18 + 0.82.
TEST(EaseTest, InOutCurvesArePointSymmetric) {
  for (Ease e : {Ease::InOutQuad, Ease::InOutSine, Ease::InOutCubic}) {
    for (float u : {0.1f, 0.3f, 0.45f}) {
      EXPECT_NEAR(At(e, u) + At(e, 1.0f - u), 1.0f, 1e-6f) << static_cast<int>(e) << " at " << u;
    }
  }
}

TEST(EaseTest, BackCurvesOvershootByTheirAmplitude) {
  // In-back first dips below its start, and out-back passes its end before settling.
  EXPECT_LT(At(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(At(Ease::OutBack, 0.8f), 1.0f);
  // A zero overshoot leaves a plain cubic.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 1.0f, 0.0f, 0.0f), 0.125f, 1e-6f);
  // For the back curves the amplitude argument is the overshoot. With 0, out-back at 0.5 is 1 -
  // 0.5^3 = 0.875.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 1.0f, 0.0f, 0.0f), 0.875f, 1e-6f);
}

// With a duration of 2 s the default period is 0.3 * 2 = 0.6 s, so passing 0 or 0.6 must give the
// same curve. In the last check, at u = 0.1, the period of 0.3 has already passed the end at 1.25,
// while 0.9 is still at about 0.62.
TEST(EaseTest, ElasticPeriodIsInSecondsAndDefaultsToThreeTenthsOfTheDuration) {
  for (float u : {0.1f, 0.37f, 0.8f}) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, u, 2.0f, 1.0f, 0.0f),
                    Evaluate(Ease::OutElastic, u, 2.0f, 1.0f, 0.6f));
    EXPECT_FLOAT_EQ(Evaluate(Ease::InElastic, u, 2.0f, 1.0f, 0.0f),
                    Evaluate(Ease::InElastic, u, 2.0f, 1.0f, 0.6f));
  }
  // The same curve over twice the time with twice the period is the same shape.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.3f, 1.0f, 1.0f, 0.3f),
              Evaluate(Ease::OutElastic, 0.3f, 2.0f, 1.0f, 0.6f), 1e-5f);
  // A larger period swings more slowly: the first overshoot comes later.
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f, 0.3f),
            Evaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f, 0.9f));
}

// The curve is made of an in half and an out half that must meet at 0.5. Sampling just either side
// of the middle would show a jump between them.
TEST(EaseTest, InOutElasticIsContinuousAtTheMiddle) {
  float below = Evaluate(Ease::InOutElastic, 0.4999f, 1.0f, kDefaultEaseAmplitude, 0.0f);
  float above = Evaluate(Ease::InOutElastic, 0.5001f, 1.0f, kDefaultEaseAmplitude, 0.0f);
  EXPECT_NEAR(below, 0.5f, 0.01f);
  EXPECT_NEAR(above, 0.5f, 0.01f);
  // In-elastic stays near 0 early and swings hard just before the end.
  EXPECT_NEAR(At(Ease::InElastic, 0.1f), 0.0f, 0.01f);
  // Only the size of the swing matters here, not its direction.
  EXPECT_GT(std::abs(At(Ease::InElastic, 0.9f)), 0.1f);
}

}  // namespace
}  // namespace Engine
