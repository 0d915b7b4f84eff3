// The human-like player's hand: a finger of limited speed, planning only as far as it has seen.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/rollway/HumanTouch.h"

namespace {

using Rollway::HumanTouch;

TEST(HumanTouch, FingerMovesAtMostItsSpeedEachFrameAndStopsOnTheTarget) {
  const HumanTouch hand({0.25, 1500.0f, 100.0f}, 60);  // 25 canvas units a frame
  struct Case {
    float from, to, next;
  };
  for (const Case c :
       {Case{100, 400, 125}, Case{400, 100, 375}, Case{100, 110, 110}, Case{100, 100, 100}})
    EXPECT_FLOAT_EQ(hand.Step(c.from, c.to), c.next) << c.from << " to " << c.to;
  EXPECT_FLOAT_EQ(hand.Step(100, 400, 0.5f), 112.5f);  // half a window pixel to a canvas unit
  EXPECT_FLOAT_EQ(hand.LateralSpeed(60.0f), 25.0f);
  EXPECT_FLOAT_EQ(hand.LateralSpeed(0.0f), 0.0f);
}

TEST(HumanTouch, PlansAsFarAsItHasSeenLessWhatRollsByWhileItReacts) {
  const HumanTouch hand({0.25, 1500.0f, 100.0f}, 60);
  EXPECT_FLOAT_EQ(hand.LookAhead(24.0f), 94.0f);
  EXPECT_FLOAT_EQ(hand.LookAhead(56.0f), 86.0f);
  EXPECT_FLOAT_EQ(HumanTouch({2.0, 1500.0f, 50.0f}, 60).LookAhead(56.0f), 10.0f);  // never blind
}

TEST(HumanTouch, FingerWobblesMoreTheFasterItMovesTheSameForTheSameSeed) {
  HumanTouch::Settings s{0.25, 1500.0f, 100.0f, 0.5f, 7};
  HumanTouch a(s, 60), b(s, 60), still(s, 60);
  s.wobble = 0.0f;
  HumanTouch steady(s, 60);
  double fast = 0.0, slow = 0.0;
  for (int i = 0; i < 600; ++i) {
    const float e = a.Wobble(20.0f);
    EXPECT_EQ(e, b.Wobble(20.0f));  // deterministic
    EXPECT_EQ(steady.Wobble(20.0f), 0.0f);
    fast += e * e;
    const float f = still.Wobble(2.0f);
    slow += f * f;
  }
  EXPECT_GT(fast, 25.0 * slow);  // ten times the move, about a hundred times the spread
  EXPECT_GT(slow, 0.0);
  // Once the finger stops, the error fades.
  for (int i = 0; i < 60; ++i) a.Wobble(0.0f);
  EXPECT_LT(std::abs(a.Wobble(0.0f)), 0.01f);
}

}  // namespace
