#pragma once
// The daily challenge: one track a day, the same for every player of this version of the game.
// The day is the local date of the engine clock; the track's seed comes from the day and the
// fingerprint of the data files, and every draw that lays the track's obstacles comes from a
// stream of its own with that seed, so the track is the same whatever else the race draws (the
// bots, the coins, the player's own way). Its race has the size and the obstacle mix of one fixed
// level of the level table and ends like a normal race; it raises no level.
//
// Kept in the progress: "daily.day" (the day the figures below are for), "daily.attempts" (races
// started that day), "daily.best" (the furthest distance that day, whole units), "daily.place"
// (the best place that day, 0 when no race finished), "daily.played" (the last day a race was
// started), "daily.streak" (days in a row with a race, up to "daily.played").
#include <cstdint>
#include <optional>
#include <string>

#include "application/Entity.h"
#include "engine/core/Random.h"

namespace Corvel::Application {

class Daily : public Entity {
 public:
  static constexpr const char* kDay = "daily.day";
  static constexpr const char* kAttempts = "daily.attempts";
  static constexpr const char* kBest = "daily.best";
  static constexpr const char* kPlace = "daily.place";
  static constexpr const char* kPlayed = "daily.played";
  static constexpr const char* kStreak = "daily.streak";

  // What the results show for a day.
  struct Record {
    int32_t day = 0;
    int32_t attempts = 0;
    int32_t best = 0;
    int32_t place = 0;
    int32_t streak = 0;
  };

  std::string ClassName() const override { return "Daily"; }

  // Watches for midnight while the menu waits with the daily track: a new day lays a new track.
  void Tick() override;

  // The day of a local time: whole days since 1970-01-01 (a time before that gives day 0).
  static int32_t DayOf(double localSeconds);
  // Today, by the engine clock.
  static int32_t Today();
  // The track seed of a day for data files with that fingerprint.
  static uint64_t SeedFor(int32_t day, uint64_t contentHash);
  // The streak after a race on `today`, when the last race before was on `played` with `streak`
  // days in a row: the same day keeps it, the day after adds one, any other day starts anew at 1.
  static int32_t StreakAfter(int32_t played, int32_t streak, int32_t today);
  // The streak as it stands on `today`: a day missed since `played` has broken it.
  static int32_t StreakOn(int32_t played, int32_t streak, int32_t today);
  // The date of a day, as YYYYMMDD.
  static int32_t DateOf(int32_t day);

  // A daily run is about to be laid: fixes its day and starts its track's stream afresh.
  void OnMenu();
  // The race of the daily run starts: one more attempt today, and the streak counts today.
  void OnRaceStart();
  // The race is over (once per run): a new best of the day is kept and reported to the
  // leaderboard. `place` 0 for a race that did not finish; `distance` in whole units.
  void OnFinish(int32_t place, int32_t distance);
  // The record of `day`, from the progress (attempts, best and place of another day read 0).
  static Record Load(int32_t day);

  // The day whose track the run lays, and the stream its obstacles draw from.
  int32_t TrackDay() const { return trackDay_; }
  Engine::Random::Stream* TrackStream() { return &stream_; }
  // The record of the run's day.
  Record Current() const { return Load(trackDay_); }

  // The level whose race size and obstacle mix the challenge has (content/challenge.json).
  int32_t level = 8;
  // The leaderboard the day's best distance is reported to: an index into the configured ones,
  // -1 for none.
  int32_t leaderboard = -1;
  // The data folder whose fingerprint seeds the tracks; "" takes the game's content folder.
  std::string contentDir;

 private:
  uint64_t ContentHash();

  int32_t trackDay_ = 0;
  Engine::Random::Stream stream_;
  std::optional<uint64_t> contentHash_;
  bool booked_ = false;
};

}  // namespace Corvel::Application
