// The progress counter: first launch, shields kept through reloads, the reward ladders and the
// end-of-race bookkeeping, checked against what ends up in storage.
#include "ControlFixture.h"
#include "framework/Storage.h"

namespace Corvel::Application::Testing {
namespace {

using Corvel::Storage;

class CounterTest : public ControlFixture {};

TEST_F(CounterTest, FirstLaunchGivesTheStarterValuesAndStoresThem) {
  counter->Reset();
  const Counter::Values& v = counter->values;
  EXPECT_EQ(v.currency, 50);
  EXPECT_EQ(v.fly, 2);
  EXPECT_EQ(v.tutorial, 1);
  EXPECT_EQ(v.track.awardLv, 3);
  EXPECT_EQ(v.targetDistance, 15000);
  EXPECT_EQ(v.distanceCoin, 80);
  EXPECT_EQ(v.track.passLvCoin, 50);
  EXPECT_EQ(Storage::GetInt(Counter::kNewr), 2);
  EXPECT_EQ(Storage::GetInt(Counter::kCurrency), 50);
  EXPECT_EQ(Storage::GetInt(Counter::kFly), 2);
  EXPECT_EQ(Storage::GetInt(Counter::kTutorial), 1);
  EXPECT_EQ(Storage::GetInt(Counter::kAwardLv), 3);

  // A second launch keeps what the player has since earned or spent.
  counter->OnCoin(-30);
  counter->Save();
  counter->Reset();
  EXPECT_EQ(counter->values.currency, 20);
}

TEST_F(CounterTest, OlderDataLayoutKeepsItsCoinsButRestartsTheTutorial) {
  Storage::SetInt(Counter::kNewr, 1);
  Storage::SetInt(Counter::kCurrency, 300);
  Storage::SetInt(Counter::kFly, 9);
  Storage::SetInt(Counter::kTutorial, 4);
  Storage::SetInt(Counter::kMaxDistance, 777);
  counter->Reset();
  EXPECT_EQ(counter->values.currency, 300);
  EXPECT_EQ(counter->values.fly, 2);
  EXPECT_EQ(counter->values.tutorial, 1);
  EXPECT_EQ(counter->values.maxDistance, 0);
  EXPECT_EQ(Storage::GetInt(Counter::kNewr), 2);
  EXPECT_EQ(Storage::GetInt(Counter::kMaxDistance), 0);
}

TEST_F(CounterTest, ShieldsStayShieldsThroughEveryReload) {
  Storage::SetInt(Counter::kNewr, 2);
  Storage::SetInt(Counter::kTutorial, 2);
  Storage::SetInt(Counter::kShield, 4);
  Storage::SetInt(Counter::kFly, 1);
  counter->Reset();
  EXPECT_EQ(counter->values.fly, 1);
  EXPECT_EQ(counter->values.shield, 4);
  EXPECT_TRUE(counter->CanUseShield());

  counter->BuyShield(4);
  EXPECT_EQ(Storage::GetInt(Counter::kShield), 8);
  counter->OnStore();  // as entering the store and leaving it reload the values
  counter->OnMenu();
  EXPECT_EQ(counter->values.shield, 8);
  EXPECT_EQ(counter->values.fly, 1);

  counter->UseShield();
  EXPECT_EQ(Storage::GetInt(Counter::kShield), 7);
  for (int i = 0; i < 7; ++i) counter->UseShield();
  EXPECT_FALSE(counter->CanUseShield());
}

TEST_F(CounterTest, DistanceRewardGrowsWithTheRewardsReceived) {
  struct Case {
    int32_t received, target, coins;
  };
  for (const Case& c :
       {Case{0, 15000, 80}, Case{3, 15000, 140}, Case{4, 20000, 160}, Case{7, 20000, 220},
        Case{8, 25000, 240}, Case{11, 25000, 300}, Case{30, 25000, 300}}) {
    Storage::SetInt(Counter::kNewr, 2);
    Storage::SetInt(Counter::kDisRewardCount, c.received);
    counter->Reset();
    EXPECT_EQ(counter->values.targetDistance, c.target) << c.received;
    EXPECT_EQ(counter->values.distanceCoin, c.coins) << c.received;
  }
}

TEST_F(CounterTest, LevelRewardLadder) {
  // After each level reward: coins paid, and the levels needed for the next one.
  struct Step {
    int32_t paid, nextAwardLv;
  };
  Storage::SetInt(Counter::kNewr, 2);
  counter->Reset();
  for (const Step& s : {Step{50, 3}, Step{100, 4}, Step{150, 4}, Step{200, 5}, Step{250, 5},
                        Step{300, 5}, Step{300, 5}}) {
    const int32_t needed = counter->values.track.awardLv;
    for (int32_t i = 0; i < needed - 1; ++i) counter->addPassLv();
    EXPECT_FALSE(counter->HasTrackReward());
    const int32_t before = counter->values.currency;
    counter->RewardTrack();  // too early: nothing
    EXPECT_EQ(counter->values.currency, before);
    counter->addPassLv();
    ASSERT_TRUE(counter->HasTrackReward());
    counter->RewardTrack();
    EXPECT_EQ(counter->values.currency - before, s.paid);
    EXPECT_EQ(counter->values.track.awardLv, s.nextAwardLv);
    EXPECT_EQ(counter->values.track.passLv, 0);
    EXPECT_EQ(Storage::GetInt(Counter::kCurrency), counter->values.currency);
  }
}

TEST_F(CounterTest, DistanceRewardPaysOnceAndDropsTheRest) {
  Storage::SetInt(Counter::kNewr, 2);
  Storage::SetInt(Counter::kRewardDistance, 16000);
  counter->Reset();
  ASSERT_TRUE(counter->HasDistanceReward());
  counter->RewardDistance();
  EXPECT_EQ(counter->values.currency, 80);
  EXPECT_EQ(counter->values.rewardDistance, 0);
  EXPECT_EQ(Storage::GetInt(Counter::kDisRewardCount), 1);
  counter->RewardDistance();
  EXPECT_EQ(counter->values.currency, 80);
}

// The place is booked with the run: the ball's rank at the line, none for a crashed ball (or a
// ball never ranked).
TEST_F(CounterTest, FinishAdvancesTheLevelOnlyForALivePodiumPlace) {
  struct Case {
    int32_t rank;
    bool alive;
    int32_t level;
    int32_t place;
  };
  for (const Case& c : {Case{1, true, 1, 1}, Case{3, true, 1, 3}, Case{4, true, 0, 4},
                        Case{2, false, 0, 0}, Case{0, true, 0, 0}}) {
    Engine::Prefs::Instance().OpenInMemory();
    counter->values = {};  // the best level is never read back, so start each case clean
    counter->Reset();
    PlacePlayer(500.0f);
    controller->character->UpdateInfo(c.rank);
    if (!c.alive) controller->character->Destroy(false);
    counter->OnGame();
    counter->OnFinish();
    EXPECT_EQ(counter->values.track.current, c.level) << c.rank << " " << c.alive;
    EXPECT_EQ(counter->place, c.place);
    EXPECT_EQ(Storage::GetInt(Counter::kTrackCurrent), c.level);
    EXPECT_EQ(Storage::GetInt(Counter::kTrackMax), c.level);
    EXPECT_TRUE(counter->reset);
  }
}

TEST_F(CounterTest, EndlessFinishRecordsTheRoundedDistance) {
  controller->gameType = Controller::GameType::ENDLESS;
  counter->Reset();
  PlacePlayer(1234.6f);
  controller->character->UpdateInfo(9);
  counter->OnFinish();
  EXPECT_EQ(counter->values.distance, 1225);
  EXPECT_EQ(counter->values.maxDistance, 1225);
  EXPECT_EQ(counter->values.rewardDistance, 1225);
  EXPECT_EQ(Storage::GetInt(Counter::kMaxDistance), 1225);

  // A shorter run adds to the reward distance but keeps the best.
  counter->OnGame();
  PlacePlayer(510.0f);
  counter->OnFinish();
  EXPECT_EQ(counter->values.distance, 500);
  EXPECT_EQ(counter->values.lastRewardDistance, 1225);
  EXPECT_EQ(counter->values.rewardDistance, 1725);
  EXPECT_EQ(Storage::GetInt(Counter::kMaxDistance), 1225);
}

TEST_F(CounterTest, ComingBackToTheFinishFromTheStoreCountsTheRunOnce) {
  struct Case {
    Controller::GameType type;
    int32_t level, rewardDistance;
  };
  // An endless run has no place, so it never raises the level.
  for (const Case c :
       {Case{Controller::GameType::NORMAL, 1, 0}, Case{Controller::GameType::ENDLESS, 0, 490}}) {
    controller->gameType = c.type;
    Engine::Prefs::Instance().OpenInMemory();
    counter->Reset();
    counter->OnGame();
    PlacePlayer(500.0f);
    controller->character->UpdateInfo(2);
    counter->OnFinish();
    counter->OnStore();   // the store reloads the progress...
    counter->OnFinish();  // ...and its back button runs the finish again
    EXPECT_EQ(counter->values.track.current, c.level);
    EXPECT_EQ(Storage::GetInt(Counter::kTrackCurrent), c.level);
    EXPECT_EQ(counter->values.rewardDistance, c.rewardDistance);
  }
}

TEST_F(CounterTest, AGameReloadsOnlyAfterAFreshStart) {
  counter->Reset();
  counter->OnMenu();
  counter->OnCoin(7);  // in memory only, like a coin picked up in the run
  counter->OnGame();   // a fresh run: counts the game, saves, reloads
  EXPECT_EQ(counter->values.games, 1);
  EXPECT_EQ(Storage::GetInt(Counter::kGames), 1);
  EXPECT_EQ(counter->values.currency, 57);

  counter->reset = false;  // a revive keeps the run's values
  counter->values.fly = 0;
  counter->OnGame();
  EXPECT_EQ(counter->values.games, 2);
  EXPECT_EQ(counter->values.fly, 0);
}

}  // namespace
}  // namespace Corvel::Application::Testing
