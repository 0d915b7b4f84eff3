// A save holding values the game never writes (tampered, or from elsewhere) starts the game with
// each value put back in its range, and counting stops at the 32-bit ends instead of wrapping.
#include <limits>

#include "ControlFixture.h"
#include "application/StoredValues.h"
#include "engine/core/Log.h"
#include "framework/Storage.h"

namespace Corvel::Application::Testing {
namespace {

using Corvel::Storage;
namespace SV = StoredValues;

// The two ends of the 32-bit range, where one more step in plain arithmetic would overflow.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Gives each test a captured log beside the control objects. A test fills the store, runs Repair
// or the counter, and checks the stored value, the value in memory and, for repairs, the warnings.
class StoredValuesTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // The sink is global and this lambda captures the fixture, so the previous sink is kept and
    // must be put back before the fixture goes away.
    previousSink_ = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
      // The line is a string_view that may not outlive the call, so it is copied into a string.
      if (level == Engine::Log::Level::Warn) warnings.emplace_back(line);
    });
    Engine::Log::SetQuiet(true);
  }
  void TearDown() override {
    // Undone before the base tear-down, so that nothing logged there reaches this fixture.
    Engine::Log::SetSink(previousSink_);
    Engine::Log::SetQuiet(false);
    ControlFixture::TearDown();
  }
  // A returning player's save (no first-launch set-up).
  void Returning() {
    Storage::SetInt(Counter::kNewr, 2);
    Storage::SetInt(Counter::kTutorial, 2);
  }

  std::vector<std::string> warnings;

 private:
  Engine::Log::Sink previousSink_;
};

// Repair moves a value to the nearest end of its key's range and returns how many values it
// changed.
TEST_F(StoredValuesTest, OutOfRangeValuesArePutBackWithOneWarningNamingTheKey) {
  struct Case {
    const char* key;
    int32_t stored;
    int32_t expected;
  };
  // The ends differ per key: kAwardLv runs from 3 to 5, so 99 becomes 5 and -3 becomes 3, while
  // promotion.index runs from 0 to 7.
  const Case cases[] = {
      {Counter::kTrackCurrent, -1, 0},
      {Counter::kTrackCurrent, kMin, 0},
      {Counter::kTrackCurrent, kMax, SV::kMaxLevel},
      {Counter::kTrackCurrent, SV::kMaxLevel, SV::kMaxLevel},  // in range: untouched
      {Counter::kCurrency, -5, 0},
      {Counter::kFly, kMin, 0},
      {Counter::kDisRewardCount, -1, 0},
      {Counter::kAwardLv, 99, 5},
      {Counter::kAwardLv, -3, 3},
      {"promotion.index", 8, 7},
      {"promotion.index", -1, 0},
      {"promotion.index", 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    // A fresh store for each case leaves one value at most to repair; leftovers from the last case
    // would spoil the count.
    Engine::Prefs::Instance().OpenInMemory();
    warnings.clear();
    Returning();
    Storage::SetInt(c.key, c.stored);
    const int repaired = SV::Repair();
    EXPECT_EQ(Storage::GetInt(c.key), c.expected);
    // A case whose stored value equals the expected one is already in range and must count as no
    // repair.
    EXPECT_EQ(repaired, c.stored == c.expected ? 0 : 1);
    // Has to be an ASSERT, because warnings[0] is read below and must exist.
    ASSERT_EQ(warnings.size(), static_cast<size_t>(repaired));
    if (repaired) {
      EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(SV::Repair(), 0);  // once put back, the value stays
  }
}

// Repair must not create keys. An absent kAwardLv stays absent and does not get the lowest value
// of its range, so the later set-up can still tell that it was never stored.
TEST_F(StoredValuesTest, AbsentKeysAndKeysWithoutARangeAreLeftAlone) {
  Storage::SetInt("some.other.key", -7);
  Storage::SetInt(Counter::kNewr, -1);  // any marker other than 0 and 1 means "set up"
  EXPECT_EQ(SV::Repair(), 0);
  EXPECT_FALSE(Engine::Prefs::Instance().Has(Counter::kAwardLv));
  EXPECT_EQ(Storage::GetInt("some.other.key"), -7);
}

// {0} stands for one or more digits and the whole key has to match: 12 passes, while nothing at
// all, 1x or extra text at the end fails.
TEST(StoredValuesKeys, NumberedKeysMatchTheirPattern) {
  struct Case {
    const char* pattern;
    const char* key;
    bool matches;
  };
  const Case cases[] = {
      {"store.element.{0}.state", "store.element.12.state", true},
      {"store.element.{0}.state", "store.element.0.state", true},
      {"store.element.{0}.state", "store.element..state", false},
      {"store.element.{0}.state", "store.element.1x.state", false},
      {"store.element.{0}.state", "store.element.1.stateX", false},
      {"counter.values.currency", "counter.values.currency", true},
      {"counter.values.currency", "counter.values", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SV::Matches(c.pattern, c.key), c.matches) << c.key;
  EXPECT_TRUE(SV::Find(Counter::kCurrency));
  EXPECT_FALSE(SV::Find("counter.values.currencyX"));
}

// Any level a save can hold starts a run: the level table row and the race stay in range.
TEST_F(StoredValuesTest, EveryStoredLevelStartsARun) {
  // Both 32-bit ends, the values around zero, and 15 and 16, which lie on either side of the last
  // table row.
  for (int32_t stored : {kMin, -1, 0, 15, 16, SV::kMaxLevel, kMax}) {
    SCOPED_TRACE(stored);
    Engine::Prefs::Instance().OpenInMemory();
    Returning();
    Storage::SetInt(Counter::kTrackCurrent, stored);
    // Must run before the two OnMenu calls, which size the pool and the race from the level the
    // counter has taken in.
    counter->OnStart();
    levelData->OnMenu();
    race->OnMenu();
    const int32_t level = counter->values.track.current;
    EXPECT_GE(level, 0);
    EXPECT_LE(level, SV::kMaxLevel);
    EXPECT_FALSE(levelData->scenarious.empty());
    EXPECT_LE(levelData->scenarious.size(), 32u);
    EXPECT_GT(race->GetTrackDistance(), 0);
    EXPECT_GT(race->GetCount(), 0);
  }
}

// The level must hold in memory and in the store alike; going one higher would save a value that
// Repair has to put back at the next start.
TEST_F(StoredValuesTest, WinningAtTheHighestLevelStaysThere) {
  Returning();
  Storage::SetInt(Counter::kTrackCurrent, SV::kMaxLevel);
  counter->Reset();
  PlacePlayer(100.0f);
  counter->OnFinish();
  EXPECT_EQ(counter->values.track.current, SV::kMaxLevel);
  EXPECT_EQ(Storage::GetInt(Counter::kTrackCurrent), SV::kMaxLevel);
}

// Each case sets a value at or near the top, performs one action that adds to it, and expects
// exactly kMax both in the counter and under its key.
TEST_F(StoredValuesTest, CountersSaturateInsteadOfWrapping) {
  struct Case {
    const char* name;
    std::function<void(Counter&)> prepare;
    std::function<void(Counter&)> act;
    std::function<int32_t(const Counter&)> value;
    const char* key;
  };
  const Case cases[] = {
      {"a coin at the top", [](Counter& c) { c.values.currency = kMax; },
       [](Counter& c) {
         // OnCoin is followed by an explicit Save, since this case also checks the stored value;
         // the other actions are checked without one.
         c.OnCoin(1);
         c.Save();
       },
       [](const Counter& c) { return c.values.currency; }, Counter::kCurrency},
      {"a level reward at the top",
       [](Counter& c) {
         // Starts 10 below the top, so the reward has to cross the limit and not merely begin on
         // it. Making passLv equal to awardLv makes the reward due.
         c.values.currency = kMax - 10;
         c.values.track.passLv = c.values.track.awardLv;
       },
       [](Counter& c) { c.RewardTrack(); }, [](const Counter& c) { return c.values.currency; },
       Counter::kCurrency},
      {"a distance reward at the top",
       [](Counter& c) {
         c.values.currency = kMax;
         c.values.rewardDistance = c.values.targetDistance;
       },
       [](Counter& c) { c.RewardDistance(); }, [](const Counter& c) { return c.values.currency; },
       Counter::kCurrency},
      {"flies bought at the top", [](Counter& c) { c.values.fly = kMax - 1; },
       [](Counter& c) { c.BuyFly(2); }, [](const Counter& c) { return c.values.fly; },
       Counter::kFly},
      {"a race counted at the top", [](Counter& c) { c.values.games = kMax; },
       [](Counter& c) { c.OnGame(); }, [](const Counter& c) { return c.values.games; },
       Counter::kGames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Prefs::Instance().OpenInMemory();
    Returning();
    // One counter serves all cases, so its flag is cleared and Reset runs again on each new store.
    counter->reset = false;
    counter->Reset();
    // Comes after Reset, which would otherwise replace the prepared values with those of the
    // store.
    c.prepare(*counter);
    c.act(*counter);
    EXPECT_EQ(c.value(*counter), kMax);
    EXPECT_EQ(Storage::GetInt(c.key), kMax);
  }
}

// The coins of both rewards depend on how many were already taken. At the highest possible count
// they must give the cap of 300, and taking one more must leave the count at kMax.
TEST_F(StoredValuesTest, RewardLaddersAtTheirTopPayTheirCap) {
  Returning();
  Storage::SetInt(Counter::kLvRewardCount, kMax);
  Storage::SetInt(Counter::kDisRewardCount, kMax);
  counter->Reset();
  EXPECT_EQ(counter->values.track.passLvCoin, 300);
  EXPECT_EQ(counter->values.distanceCoin, 300);
  counter->values.track.passLv = counter->values.track.awardLv;
  counter->RewardTrack();
  EXPECT_EQ(counter->values.track.lvRewardCount, kMax);
}

// Add limits the sum to the 32-bit ends, or to the lower and upper bounds passed after the amount.
TEST(SaturatingAdd, StopsAtTheEnds) {
  EXPECT_EQ(SV::Add(kMax, 1), kMax);
  EXPECT_EQ(SV::Add(kMin, -1), kMin);
  // The amount is 64 bits wide and the sum is formed before it is limited: -2147483648 +
  // 6442450941 = 4294967293, which is above kMax and so gives kMax.
  EXPECT_EQ(SV::Add(kMin, int64_t{kMax} * 3), kMax);
  EXPECT_EQ(SV::Add(5, -7), -2);
  EXPECT_EQ(SV::Add(5, -7, 0), 0);
  EXPECT_EQ(SV::Add(9, 5, 0, 10), 10);
}

}  // namespace
}  // namespace Corvel::Application::Testing
