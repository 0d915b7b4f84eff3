#pragma once
// The player's progress: coins, flies, shields, level, tutorial stage, endless distances and the
// two reward ladders. Loaded from storage, kept in memory while the game runs, written back at the
// points below, and shown on four number labels.
#include <cstdint>
#include <string>

#include "application/Entity.h"

namespace Corvel::Entities {
class Text;
}

namespace Corvel::Application {

class Counter : public Entity {
 public:
  struct Track {
    int32_t current = 0;  // levels won; the index of the level being played
    int32_t max = 0;
    int32_t passLv = 0;
    int32_t awardLv = 0;
    int32_t lvRewardCount = 0;
    int32_t passLvCoin = 0;
  };
  struct Values {
    int32_t games = 0;
    int32_t currency = 0;
    int32_t shield = 0;
    int32_t fly = 0;
    int32_t tutorial = 0;
    int32_t distance = 0;
    int32_t maxDistance = 0;
    Track track;
    int32_t rewardDistance = 0;
    int32_t disRewardCount = 0;
    int32_t lastRewardDistance = 0;
    int32_t targetDistance = 0;
    int32_t distanceCoin = 0;
    int32_t lvAddCoin = 0;
  };
  struct Texts {
    Corvel::Entities::Text* currencyGame = nullptr;
    Corvel::Entities::Text* fly = nullptr;
    Corvel::Entities::Text* flyStore = nullptr;
    Corvel::Entities::Text* flyFree = nullptr;
  };

  // Storage keys.
  static constexpr const char* kNewr = "counter.values.newr";
  static constexpr const char* kCurrency = "counter.values.currency";
  static constexpr const char* kGames = "counter.values.games";
  static constexpr const char* kTrackCurrent = "counter.values.track.current";
  static constexpr const char* kTrackMax = "counter.values.track.max";
  static constexpr const char* kTutorial = "counter.values.tutorial";
  static constexpr const char* kShield = "counter.values.shield";
  static constexpr const char* kFly = "counter.values.fly";
  static constexpr const char* kMaxDistance = "counter.values.maxDistance";
  static constexpr const char* kPassLv = "counter.values.track.passLv";
  static constexpr const char* kAwardLv = "counter.values.track.awardLv";
  static constexpr const char* kLvRewardCount = "counter.values.track.lvRewardCount";
  static constexpr const char* kRewardDistance = "counter.values.rewardDistance";
  static constexpr const char* kDisRewardCount = "counter.values.disRewardCount";

  std::string ClassName() const override { return "Counter"; }

  void OnStart() override;

  virtual void OnMenu();
  virtual void OnGame();
  virtual void OnStore();
  virtual void OnFinish();
  // Adds (or, negative, takes) coins; nothing is stored until Save.
  virtual void OnCoin(int32_t count);
  // Reloads every value from storage (first launch set-up included).
  virtual void Reset();
  virtual void Save();
  virtual void UpdateData();

  bool HasDistanceReward() const;
  void RewardDistance();
  bool HasTrackReward() const;
  void addPassLv();
  void RewardTrack();
  void IncTutorial();
  bool CanUseFly() const;
  void UseFly();
  void BuyFly(int32_t num);
  bool CanUseShield() const;
  void UseShield();
  void BuyShield(int32_t num);

  Values values;
  bool reset = false;
  int32_t reviveTime = 0;
  // This run's result (level, distance) is already counted.
  bool booked = false;
  // The place this run was booked on: the player's rank when it crossed the finish line of a
  // normal race; 0 for a run that has no place (a crash, an endless run).
  int32_t place = 0;
  Texts texts;
  // Back at the menu after every this many races started a coin gift greets the player, in turn
  // the gift with its video offer and the coin popup with giftCoins (content/store.json
  // "gifts"); 0: never.
  int32_t giftEvery = 0;
  int32_t giftCoins = 0;

 private:
  // The races-started count the last gift was given at.
  int32_t giftGames_ = 0;
};

}  // namespace Corvel::Application
