#include "application/Counter.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/StoredValues.h"
#include "application/entities/Character.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/CurrencyPromotion.h"
#include "application/screens/Store.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "framework/entities/Text.h"

namespace Corvel::Application {

namespace {

void Show(Corvel::Entities::Text* text, int32_t value) {
  if (text) text->SetOne(value);
}

// Sets one key; the callers follow a group of these with a single Storage::Save.
void Store(const char* key, int32_t value) { Storage::SetInt(key, value); }

using StoredValues::Add;

// The coins a track reward pays after `count` earlier track rewards.
int32_t PassLvCoin(int32_t count) {
  // Pays 50, 100, 150 and so on, reaching the cap of 300 at count 5. The 64-bit product cannot
  // overflow for any int32 count.
  return static_cast<int32_t>(std::min<int64_t>(300, 50 * int64_t{count} + 50));
}

// The coins a distance reward pays after `count` earlier distance rewards.
int32_t DistanceCoin(int32_t count) {
  // Pays 80, 100, 120 and so on, reaching the cap of 300 at count 11.
  return static_cast<int32_t>(std::min<int64_t>(300, 20 * int64_t{count} + 80));
}

}  // namespace

void Counter::OnStart() {
  Entity::OnStart();
  // A save from elsewhere may hold values the game never writes; they are put back in range
  // before anything reads them.
  StoredValues::Repair();
  Reset();
}

void Counter::OnMenu() {
  booked = false;
  place = 0;
  reviveTime = 0;
  reset = true;
  Reset();
  // Back from a race's results, every giftEvery races started: a coin gift, in turn the one with
  // a video offer for more and the one that shows its amount.
  const bool fromResults = controller && controller->p == Controller::State::FINISH;
  if (giftEvery <= 0 || !fromResults || values.games <= 0 || values.games % giftEvery != 0 ||
      values.games == giftGames_)
    return;
  giftGames_ = values.games;
  const bool video = (values.games / giftEvery) % 2 == 1;
  if (video && controller->popups.present)
    controller->popups.present->Show(Popups::CurrencyPresent::Type::FIRST);
  else if (!video && controller->popups.promotion)
    controller->popups.promotion->Show(giftCoins);
}

void Counter::OnGame() {
  booked = false;
  place = 0;
  values.games = Add(values.games, 1);
  values.distance = 0;
  // Must come before the reload below, which would otherwise bring back the old games count and
  // drop coins not yet stored.
  Save();
  if (reset) Reset();
}

// The store may open over the results: the run's coins stay counted through the visit.
void Counter::OnStore() {
  const int32_t run = values.lvAddCoin;
  // The reload takes the coin total from storage, so only coins already written by a Save survive
  // it.
  Reset();
  values.lvAddCoin = run;
}

void Counter::OnFinish() {
  reset = true;
  // The finish broadcast runs again when the player comes back from the store; the run's result
  // was counted the first time, so the level and the distance are booked once per run.
  if (booked) {
    Save();
    return;
  }
  booked = true;
  Entities::Character* ball = controller ? controller->character : nullptr;
  const bool normal = !controller || controller->gameType == Controller::GameType::NORMAL;
  const bool ranked = normal || controller->gameType == Controller::GameType::DAILY;
  // Only a ball that crossed the line has a place; a crashed one is destroyed.
  place = ranked && ball && ball->states.create ? ball->GetRacePosition() : 0;
  // The daily challenge is raced for its own record: it raises no level.
  if (normal && place >= 1 && place <= 3) {
    values.track.current = Add(values.track.current, 1, 0, StoredValues::kMaxLevel);
    // Some skins are given for the levels won: they join the store's list.
    if (controller && controller->screens.store)
      controller->screens.store->UnlockEarned(values.track.current);
  }
  values.track.max = std::max(values.track.current, values.track.max);
  if (controller && controller->gameType == Controller::GameType::ENDLESS && ball) {
    const int32_t d = Math::RoundToInt(Corvel::Node_Position::GetPositionZ(ball) - 10.0);
    values.distance = d;
    values.lastRewardDistance = values.rewardDistance;
    values.rewardDistance = Add(values.rewardDistance, d);
    if (d > values.maxDistance) {
      values.maxDistance = d;
      Store(kMaxDistance, d);  // made durable by the Save below
    }
  }
  Save();
}

// Spending lowers the total but not the run's count: +10 followed by -4 leaves the total 6 higher
// and `lvAddCoin` 10 higher.
void Counter::OnCoin(int32_t count) {
  values.currency = Add(values.currency, count);
  if (count >= 1) values.lvAddCoin = Add(values.lvAddCoin, count);
  UpdateData();
}

void Counter::Reset() {
  Values& v = values;
  v.lvAddCoin = 0;
  const int32_t marker = Storage::GetInt(kNewr);
  v.currency = Storage::GetInt(kCurrency);
  v.games = Storage::GetInt(kGames);
  v.track.current = Storage::GetInt(kTrackCurrent);
  // The best level is read back too, so a save never stores it smaller than it was.
  v.track.max = std::max(Storage::GetInt(kTrackMax), v.track.current);
  v.tutorial = Storage::GetInt(kTutorial);
  v.shield = Storage::GetInt(kShield);
  v.fly = Storage::GetInt(kFly);
  v.maxDistance = Storage::GetInt(kMaxDistance);
  v.track.passLv = Storage::GetInt(kPassLv);
  v.track.awardLv = Storage::GetInt(kAwardLv);
  v.track.lvRewardCount = Storage::GetInt(kLvRewardCount);
  v.track.passLvCoin = PassLvCoin(v.track.lvRewardCount);
  if (v.track.awardLv == 0) {
    v.track.awardLv = 3;
    Store(kAwardLv, v.track.awardLv);
    Storage::Save();
  }
  v.rewardDistance = Storage::GetInt(kRewardDistance);
  v.disRewardCount = Storage::GetInt(kDisRewardCount);
  v.targetDistance = v.disRewardCount <= 3 ? 15000 : v.disRewardCount <= 7 ? 20000 : 25000;
  v.distanceCoin = DistanceCoin(v.disRewardCount);

  if (marker == 0 || marker == 1) {
    Store(kNewr, 2);
    if (marker == 0) {
      v.currency = 50;
      Store(kCurrency, v.currency);
    }
    v.fly = 2;
    v.tutorial = 1;
    v.maxDistance = 0;
    Store(kTutorial, v.tutorial);
    Store(kShield, v.shield);
    Store(kFly, v.fly);
    Store(kMaxDistance, v.maxDistance);
    Storage::Save();
  }

  // Shields stay shields: each takes one crash in a race (the player's ball uses them).
  UpdateData();
}

// A new field that changes in memory needs a line here or its own Store where it changes, as
// flies, shields and the best distance have.
void Counter::Save() {
  const Values& v = values;
  Store(kCurrency, v.currency);
  Store(kGames, v.games);
  Store(kTrackCurrent, v.track.current);
  Store(kTrackMax, v.track.max);
  Store(kTutorial, v.tutorial);
  Store(kRewardDistance, v.rewardDistance);
  Store(kDisRewardCount, v.disRewardCount);
  Store(kPassLv, v.track.passLv);
  Store(kAwardLv, v.track.awardLv);
  Store(kLvRewardCount, v.track.lvRewardCount);
  Storage::Save();
}

void Counter::UpdateData() {
  Show(texts.currencyGame, values.currency);
  Show(texts.fly, values.fly);
  Show(texts.flyStore, values.fly);
  Show(texts.flyFree, values.fly);
}

bool Counter::HasDistanceReward() const { return values.rewardDistance >= values.targetDistance; }

// Distance beyond the goal is not carried over: 16200 against 15000 pays once and restarts from 0.
// The next goal and payment are worked out by the next Reset.
void Counter::RewardDistance() {
  if (values.rewardDistance < values.targetDistance) return;
  values.currency = Add(values.currency, values.distanceCoin);
  values.rewardDistance = 0;
  values.disRewardCount = Add(values.disRewardCount, 1);
  Save();
  UpdateData();
}

bool Counter::HasTrackReward() const { return values.track.passLv >= values.track.awardLv; }

void Counter::addPassLv() {
  values.track.passLv = Add(values.track.passLv, 1);
  Store(kPassLv, values.track.passLv);
  Storage::Save();
}

void Counter::RewardTrack() {
  Track& t = values.track;
  if (t.passLv < t.awardLv) return;
  t.passLv = 0;
  // Paid from the count before it is raised, so the first reward gives 50 coins and the second
  // 100.
  values.currency = Add(values.currency, PassLvCoin(t.lvRewardCount));
  t.lvRewardCount = Add(t.lvRewardCount, 1);
  // The first two rewards need 3 passed levels each, the next two need 4, and later ones need 5.
  if (t.lvRewardCount >= 4)
    t.awardLv = 5;
  else if (t.lvRewardCount >= 2)
    t.awardLv = 4;
  Save();
  UpdateData();
}

void Counter::IncTutorial() {
  values.tutorial = Add(values.tutorial, 1);
  Store(kTutorial, values.tutorial);
  Storage::Save();
}

bool Counter::CanUseFly() const { return values.fly > 0; }

// Does not check the stock itself; callers make sure at least one fly is left. Only the in-game
// label is refreshed here, the other two fly labels follow at the next UpdateData.
void Counter::UseFly() {
  values.fly = Add(values.fly, -1);
  Show(texts.fly, values.fly);
  Store(kFly, values.fly);
  Storage::Save();
}

// Stores the flies only; coins taken through OnCoin still need a Save.
void Counter::BuyFly(int32_t num) {
  values.fly = Add(values.fly, num);
  UpdateData();
  Store(kFly, values.fly);
  Storage::Save();
}

// Shields also need the tutorial stage to be at least 1, a condition flies do not have.
bool Counter::CanUseShield() const { return values.tutorial >= 1 && values.shield > 0; }

void Counter::UseShield() {
  values.shield = Add(values.shield, -1);
  UpdateData();
  Store(kShield, values.shield);
  Storage::Save();
}

// Bought shields last as shields until the next Reset turns them into flies: 2 bought with 3 flies
// in stock become 5 flies.
void Counter::BuyShield(int32_t num) {
  values.shield = Add(values.shield, num);
  UpdateData();
  Store(kShield, values.shield);
  Storage::Save();
}

}  // namespace Corvel::Application
