/*
 * Checks the integer preference store, the clock arithmetic that reads from it and the numeric
 * helpers, mostly through tables of inputs and expected results. Storage calls land in the
 * process-wide Engine::Prefs instance, so a store has to be open first: the fixtures open one in
 * memory, while the disk test opens a scratch directory itself. The elapsed-time checks join two
 * shared states, a timestamp written through Storage and a clock pinned with Engine::Clock::Fix,
 * which is released afterwards. The random tests seed Engine::Random before drawing, so their
 * results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../engine/prefs/ScratchDir.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "framework/Times.h"

namespace {

using Corvel::Math;
using Corvel::Storage;
using Corvel::Times;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Opens the shared preferences in memory around each test, so these tests leave no files behind. A
// test that needs data to survive a Close cannot use this fixture and opens a directory instead.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Prefs::Instance().OpenInMemory(); }
  void TearDown() override { Engine::Prefs::Instance().Close(); }
};

// The comparison is with exactly 1, not with "non-zero": a stored 2 or -1 reads as false, as does
// a missing key.
TEST_F(StorageTest, BoolIsTrueOnlyForAStoredOne) {
  struct Case {
    std::optional<int32_t> stored;
    bool expected;
  };
  const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    // Without this, the value of the previous row would still be stored when a row wants the key
    // absent.
    Storage::Clear();
    if (c.stored) Storage::SetInt("flag", *c.stored);
    // The -999 is just a label in the failure message for the row without a stored value.
    EXPECT_EQ(Storage::GetBool("flag"), c.expected) << (c.stored ? *c.stored : -999);
  }
  Storage::SetBool("flag", true);
  EXPECT_EQ(Storage::GetInt("flag"), 1);
  Storage::SetBool("flag", false);
  EXPECT_EQ(Storage::GetInt("flag"), 0);
}

// A missing key counts as 0, so lowering "debt" by 7 gives -7. At the limits the sum wraps in 32
// bits instead of sticking: the highest value plus 1 becomes the lowest, and minus 1 brings it
// back.
TEST_F(StorageTest, IncreaseAndDecreaseStartFromZeroAndWrap) {
  Storage::IncreaseInt("coins", 5);
  EXPECT_EQ(Storage::GetInt("coins"), 5);
  Storage::DecreaseInt("coins", 8);
  EXPECT_EQ(Storage::GetInt("coins"), -3);
  Storage::DecreaseInt("debt", 7);
  EXPECT_EQ(Storage::GetInt("debt"), -7);

  Storage::SetInt("edge", kMax);
  Storage::IncreaseInt("edge", 1);
  EXPECT_EQ(Storage::GetInt("edge"), kMin);
  Storage::DecreaseInt("edge", 1);
  EXPECT_EQ(Storage::GetInt("edge"), kMax);
  Storage::SetInt("edge", 0);
  Storage::DecreaseInt("edge", kMin);  // 0 − lowest wraps to the lowest again
  EXPECT_EQ(Storage::GetInt("edge"), kMin);
}

// Closing and reopening the same directory between steps makes the later reads come from what Save
// wrote, not from values still held in memory.
TEST(StorageOnDisk, SaveMakesValuesDurableAndClearRemovesThem) {
  RollwayTest::ScratchDir dir;
  Engine::Prefs& prefs = Engine::Prefs::Instance();
  std::string error;
  ASSERT_TRUE(prefs.Open(dir.Path(), &error)) << error;
  Storage::SetInt("level", 4);
  Storage::SetBool("sound", true);
  Storage::Save();
  prefs.Close();

  ASSERT_TRUE(prefs.Open(dir.Path(), &error)) << error;
  EXPECT_EQ(Storage::GetInt("level"), 4);
  EXPECT_TRUE(Storage::GetBool("sound"));
  // Clear takes effect at once for readers, hence the 0 below. The Save after it carries the
  // removal to disk, which the third Open confirms by finding neither key.
  Storage::Clear();
  EXPECT_EQ(Storage::GetInt("level"), 0);
  Storage::Save();
  prefs.Close();

  ASSERT_TRUE(prefs.Open(dir.Path(), &error)) << error;
  EXPECT_FALSE(prefs.Has("level"));
  EXPECT_FALSE(prefs.Has("sound"));
  prefs.Close();
}

// Adds a pinned clock to the storage fixture. The clock is global, so it is released after each
// test; otherwise a fixed time would carry over into tests that run later.
class TimesTest : public StorageTest {
 protected:
  void TearDown() override {
    Engine::Clock::Release();
    StorageTest::TearDown();
  }
};

// Truncation differs from flooring below zero: -10.7 becomes -10, not -11. Clock values beyond the
// 32-bit range stop at its limits, so 1e12 gives the highest value rather than a wrapped one.
TEST_F(TimesTest, NowTruncatesTheClockTowardsZero) {
  struct Case {
    double clock;
    int32_t now;
  };
  const Case cases[] = {{1700000000.0, 1700000000},
                        {1700000000.999, 1700000000},
                        {0.5, 0},
                        {-0.5, 0},
                        {-10.7, -10},
                        {1e12, kMax},
                        {-1e12, kMin}};
  for (const Case& c : cases) {
    Engine::Clock::Fix(c.clock);
    EXPECT_EQ(Times::Now(), c.now) << c.clock;
  }
}

TEST_F(TimesTest, Spans) {
  EXPECT_EQ(Times::Seconds(42), 42);
  EXPECT_EQ(Times::Minutes(2), 120);
  EXPECT_EQ(Times::Hours(3), 10800);
  EXPECT_EQ(Times::Days(2), 172800);
  EXPECT_EQ(Times::Days(-1), -86400);
}

// With 5 minutes the span is 300 seconds: at stored + 300 the answer is still false, at stored +
// 301 it is true. A key that was never stored reads as 0, which puts its start far in the past, so
// the check is true at once.
TEST_F(TimesTest, ElapsedSinceIsStrictlyMoreThanTheSpan) {
  using Check = bool (*)(std::string_view, int32_t);
  struct Case {
    const char* name;
    Check check;
    int32_t n;
    int32_t span;
  };
  const Case cases[] = {{"seconds", Times::SecondsElapsedSince, 30, 30},
                        {"minutes", Times::MinutesElapsedSince, 5, 300},
                        {"hours", Times::HoursElapsedSince, 24, 86400},
                        {"days", Times::DaysElapsedSince, 7, 604800}};
  const int32_t stored = 1700000000;
  Storage::SetInt("time", stored);
  for (const Case& c : cases) {
    Engine::Clock::Fix(stored + c.span);
    EXPECT_FALSE(c.check("time", c.n)) << c.name << " exactly at the span";
    Engine::Clock::Fix(stored + c.span + 1);
    EXPECT_TRUE(c.check("time", c.n)) << c.name << " one second later";
    EXPECT_TRUE(c.check("never.stored", c.n)) << c.name;
  }
}

// The three parts split one remainder: 100000 seconds is 27 hours (97200), 46 minutes (2760) and
// 40 seconds. Hours are not cut at 24. After the deadline each non-zero part carries the minus
// sign, so -3725 gives -1, -2 and -5.
TEST_F(TimesTest, CountdownParts) {
  struct Case {
    int32_t remaining;
    int32_t hours, minutes, seconds;
  };
  const Case cases[] = {{3725, 1, 2, 5},     {59, 0, 0, 59},       {0, 0, 0, 0},
                        {86399, 23, 59, 59}, {100000, 27, 46, 40}, {-3725, -1, -2, -5},
                        {-59, 0, 0, -59}};
  const int32_t now = 1700000000;
  Engine::Clock::Fix(now + 0.75);  // fractions of the clock never count
  for (const Case& c : cases) {
    EXPECT_EQ(Times::HoursLeft(now + c.remaining), c.hours) << c.remaining;
    EXPECT_EQ(Times::MinutesLeft(now + c.remaining), c.minutes) << c.remaining;
    EXPECT_EQ(Times::SecondsLeft(now + c.remaining), c.seconds) << c.remaining;
  }
}

// Values below 10 get one leading zero and longer ones stay as they are. The sign gets no special
// treatment, which is why -3 turns into "0-3".
TEST(Times, Decorate) {
  struct Case {
    int32_t value;
    const char* text;
  };
  const Case cases[] = {{0, "00"},  {7, "07"},    {9, "09"},  {10, "10"},
                        {12, "12"}, {123, "123"}, {-3, "0-3"}};
  for (const Case& c : cases) EXPECT_EQ(Times::Decorate(c.value), c.text) << c.value;
}

// Both bounds can be drawn, so Random(0, 3) has four outcomes and Random(0, 0) has one. With 4000
// coin draws about 2000 ones are expected, and the margin of 200 is more than six standard
// deviations.
TEST(MathRandom, IntegerRangeIncludesBothEnds) {
  Engine::Random::Seed(7);
  std::set<int32_t> seen;
  int ones = 0;
  for (int i = 0; i < 4000; ++i) {
    EXPECT_EQ(Math::Random(0, 0), 0);
    seen.insert(Math::Random(0, 3));
    int32_t coin = Math::Random(1, 2);
    ASSERT_TRUE(coin == 1 || coin == 2);
    ones += coin == 1;
  }
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3}));
  EXPECT_NEAR(ones, 2000, 200);
}

TEST(MathRandom, FloatRangeAndArrayPick) {
  Engine::Random::Seed(11);
  for (int i = 0; i < 1000; ++i) {
    float f = Math::Random(-1.5f, 2.5f);
    EXPECT_GE(f, -1.5f);
    EXPECT_LE(f, 2.5f);
    double d = Math::Random(0.1, 0.2);
    // The bounds are written as floats because the double overload returns single-precision
    // values: 0.2f is slightly above 0.2, so a draw at the upper end would fail a comparison with
    // the double.
    EXPECT_GE(d, 0.1f);
    EXPECT_LE(d, 0.2f);
  }
  EXPECT_EQ(Math::Random(2.0, 2.0), 2.0f);

  const std::vector<int32_t> values = {5, 10, 15};
  std::set<int32_t> picked;
  // With 300 picks from three elements, missing one of them is practically impossible. The empty
  // vector further down yields 0 instead of reading an element.
  for (int i = 0; i < 300; ++i) picked.insert(Math::Random(values));
  EXPECT_EQ(picked, (std::set<int32_t>{5, 10, 15}));
  EXPECT_EQ(Math::Random(std::vector<int32_t>{9}), 9);
  EXPECT_EQ(Math::Random(std::vector<int32_t>{}), 0);
}

// A draw r from 0 to 100 succeeds when r < p. So 29.5 and 30 accept the same draws (0 to 29), 1
// accepts just 0, and 100 still fails when r is 100; certainty needs a threshold above 100.
TEST(MathRandom, ProbablyIsADrawFromZeroToAHundredBelowTheThreshold) {
  for (double p : {0.0, 1.0, 29.5, 30.0, 50.0, 100.0, 101.0, -5.0}) {
    // The same seed replays the same draws, so each answer can be checked against its draw.
    Engine::Random::Seed(3);
    std::vector<int32_t> draws;
    draws.reserve(3000);
    // The replay works as long as Probably takes exactly one Range(0, 100) draw per call. A second
    // draw inside it would shift the sequence, and the answers would no longer match these
    // recorded values.
    for (int i = 0; i < 3000; ++i) draws.push_back(Engine::Random::Range(0, 100));
    Engine::Random::Seed(3);
    int hits = 0;
    for (int32_t r : draws) {
      bool answer = Math::Probably(p);
      ASSERT_EQ(answer, r < p) << "p=" << p << " r=" << r;
      hits += answer;
    }
    if (p <= 0) {
      EXPECT_EQ(hits, 0);
    }
    if (p > 100) {
      EXPECT_EQ(hits, 3000);
    }
  }
  // 30 of the 101 outcomes (0 to 29) succeed.
  Engine::Random::Seed(5);
  int hits = 0;
  const int n = 101000;
  for (int i = 0; i < n; ++i) hits += Math::Probably(30);
  // The rate is 30/101, about 0.297, rather than 0.3, because 0 to 100 holds 101 integers. The
  // margin of 0.01 is about seven standard deviations at this sample size, so it cannot tell those
  // two rates apart; the replay above does that.
  EXPECT_NEAR(hits / static_cast<double>(n), 30.0 / 101.0, 0.01);
}

TEST(MathBasics, AbsMaxMinRange) {
  EXPECT_EQ(Math::Abs(-5), 5);
  // The lowest 32-bit value has no positive counterpart, so Abs hands it back still negative.
  EXPECT_EQ(Math::Abs(kMin), kMin);
  EXPECT_EQ(Math::Abs(-2.5f), 2.5f);
  // A double argument is rounded to float on the way, so the result equals 0.1f widened back to
  // double, not 0.1.
  EXPECT_EQ(Math::Abs(-0.1), static_cast<double>(0.1f));
  EXPECT_EQ(Math::Max(3, -4), 3);
  EXPECT_EQ(Math::Min(3, -4), -4);
  EXPECT_EQ(Math::Max(0.5f, 0.25f), 0.5f);
  EXPECT_EQ(Math::Min(0.1, 0.2), static_cast<double>(0.1f));
  struct Case {
    double num, min, max, expected;
  };
  const Case cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0},  {11, 0, 10, 10},
                        {0, 0, 10, 0}, {10, 0, 10, 10}, {0.3, 0.1, 0.2, 0.2f}};
  for (const Case& c : cases) {
    EXPECT_EQ(Math::Range(c.num, c.min, c.max), static_cast<float>(c.expected)) << c.num;
    EXPECT_EQ(Math::Range(static_cast<float>(c.num), static_cast<float>(c.min),
                          static_cast<float>(c.max)),
              static_cast<float>(c.expected))
        << c.num;
  }
  EXPECT_EQ(Math::Range(-7, -5, 5), -5);
  EXPECT_EQ(Math::Range(7, -5, 5), 5);
  EXPECT_EQ(Math::Range(3, -5, 5), 3);
}

// The expected values are computed in float and then widened. Switching the helpers to double
// arithmetic would change the low digits and break these exact comparisons.
TEST(MathBasics, TrigonometryAndAnglesAreSinglePrecision) {
  EXPECT_EQ(Math::Cos(0.1), static_cast<double>(std::cos(0.1f)));
  EXPECT_EQ(Math::Sin(0.1), static_cast<double>(std::sin(0.1f)));
  EXPECT_EQ(Math::Atan2(1.0, -1.0), static_cast<double>(std::atan2(1.0f, -1.0f)));
  EXPECT_EQ(Math::Pow(1.1, 2.5), static_cast<double>(std::pow(1.1f, 2.5f)));
  EXPECT_EQ(Math::Rad2Deg(1.0), static_cast<double>(57.29578f));
  EXPECT_EQ(Math::Deg2Rad(180.0), static_cast<double>(180.0f * 0.017453292f));
  EXPECT_NEAR(Math::Deg2Rad(180.0), 3.14159265, 1e-6);
}

// The parameter is held to 0 through 1 before use, so -1 gives min and 1.5 gives max. The bounds
// may run downwards: from 10 to 0 at 0.25 the result is 7.5.
TEST(MathBasics, LerpClampsItsParameter) {
  struct Case {
    double min, max, value, expected;
  };
  const Case cases[] = {{0, 10, 0.25, 2.5}, {0, 10, -1, 0},  {0, 10, 1.5, 10},
                        {10, 0, 0.25, 7.5}, {-2, 2, 0.5, 0}, {1, 1, 0.7, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Math::Lerp(c.min, c.max, c.value), c.expected)
        << c.min << " " << c.max << " " << c.value;
  }
}

// Exact halves go to the even neighbour: 2.5 rounds to 2 and 3.5 to 4, and -2.5 to -2. The last
// row is 2 to the 24th, the point up to which a float can hold each whole number.
TEST(MathBasics, FloorAndRoundHalvesToEven) {
  struct Case {
    double v, floor, round;
  };
  const Case cases[] = {{0.5, 0, 0},
                        {1.5, 1, 2},
                        {2.5, 2, 2},
                        {3.5, 3, 4},
                        {-0.5, -1, 0},
                        {-1.5, -2, -2},
                        {-2.5, -3, -2},
                        {2.4, 2, 2},
                        {2.6, 2, 3},
                        {-2.6, -3, -3},
                        {7.0, 7, 7},
                        {-0.2, -1, 0},
                        {16777216.0, 16777216.0, 16777216.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Math::Floor(c.v), c.floor) << c.v;
    EXPECT_EQ(Math::Round(c.v), c.round) << c.v;
    EXPECT_EQ(Math::RoundToInt(c.v), static_cast<int32_t>(c.round)) << c.v;
  }
  // 0.49999997f is the float just below one half: it rounds down.
  EXPECT_EQ(Math::RoundToInt(0.49999997), 0);
  // NaN and out-of-range values get defined results here: 0 for NaN and the nearest limit for the
  // others. A bare cast to int32_t would be undefined behaviour for them.
  EXPECT_EQ(Math::RoundToInt(std::nan("")), 0);
  EXPECT_EQ(Math::RoundToInt(1e20), kMax);
  EXPECT_EQ(Math::RoundToInt(-1e20), kMin);
}

}  // namespace
