/*
 * Gives each day its track seed and keeps the day's attempts, best results and streak in Storage.
 * OnMenu fixes trackDay_ and restarts the stream, OnRaceStart opens that day's figures and counts
 * the attempt, and OnFinish books the result once. They share trackDay_ instead of asking the
 * clock again, so a race that runs past midnight still belongs to the day of its track. Tick moves
 * a waiting menu on to the new day.
 */
#include "application/daily/Daily.h"

#include <climits>
#include <cmath>

#include "application/Controller.h"
#include "application/screens/Menu.h"
#include "engine/core/Clock.h"
#include "engine/resources/ContentHash.h"
#include "engine/resources/Resources.h"
#include "framework/Storage.h"
#include "platform/Services.h"

namespace Corvel::Application {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// SplitMix64's finaliser: spreads every bit of the input over the output.
uint64_t Spread(uint64_t x) {
  // Unsigned arithmetic wraps, which the mixing relies on. Each step can be undone, so two
  // different inputs cannot give the same output; the added constant keeps 0 from mapping to 0.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

int32_t Daily::DayOf(double localSeconds) {
  // Written as a negated comparison so that NaN also gives day 0 and does not reach the cast.
  if (!(localSeconds > 0.0)) return 0;
  const double day = std::floor(localSeconds / kSecondsPerDay);
  // Capped before the cast, because converting a double outside the int32_t range is undefined.
  // 86399 seconds give day 0 and 86400 give day 1.
  return day > 2.0e9 ? 2000000000 : static_cast<int32_t>(day);
}

int32_t Daily::Today() { return DayOf(Engine::Clock::Now()); }

uint64_t Daily::SeedFor(int32_t day, uint64_t contentHash) {
  // The day is spread before it meets the hash, so neighbouring days differ in many bits, not just
  // the lowest.
  return Spread(contentHash ^ Spread(static_cast<uint64_t>(static_cast<uint32_t>(day))));
}

// With played 100 and streak 4, a race on day 100 keeps 4, on day 101 gives 5 and on day 102 gives
// 1. A stored streak below 1 also starts at 1.
int32_t Daily::StreakAfter(int32_t played, int32_t streak, int32_t today) {
  if (played == today && streak >= 1) return streak;
  if (played == today - 1 && streak >= 1) return streak + 1;
  return 1;
}

int32_t Daily::StreakOn(int32_t played, int32_t streak, int32_t today) {
  if (streak < 1) return 0;
  // A streak that reached yesterday still stands, since a race today can extend it.
  return played == today || played == today - 1 ? streak : 0;
}

int32_t Daily::DateOf(int32_t day) {
  // Days to the civil calendar (the proleptic Gregorian one), counted from 0000-03-01.
  const int64_t z = int64_t{day} + 719468;
  // The calendar repeats every 146097 days, which is 400 years. Years here begin in March, so the
  // leap day falls at the end. Day 0 gives era 4, day 135080 of that era, year 369 and day 306 of
  // the year, which comes out as 19700101.
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year.
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return static_cast<int32_t>(y * 10000 + m * 100 + d);
}

uint64_t Daily::ContentHash() {
  // Worked out once and kept, so a contentDir set after the first call has no effect. A missing
  // hash becomes 0 and is kept too.
  if (!contentHash_)
    contentHash_ =
        Engine::ContentHashOf(contentDir.empty() ? Engine::Resources::ContentDir() : contentDir)
            .value_or(0);
  return *contentHash_;
}

void Daily::OnMenu() {
  trackDay_ = Today();
  stream_ = Engine::Random::StreamOf(SeedFor(trackDay_, ContentHash()));
  booked_ = false;
}

Daily::Record Daily::Load(int32_t day) {
  Record r;
  r.day = day;
  if (Storage::GetInt(kDay) == day) {
    r.attempts = Storage::GetInt(kAttempts);
    r.best = Storage::GetInt(kBest);
    r.place = Storage::GetInt(kPlace);
  }
  // Read outside the day check, because the streak belongs to kPlayed and can carry over from the
  // day before.
  r.streak = StreakOn(Storage::GetInt(kPlayed), Storage::GetInt(kStreak), day);
  return r;
}

void Daily::OnRaceStart() {
  booked_ = false;
  const int32_t day = trackDay_;
  // The first race of another day clears the old figures before its attempt is counted.
  if (Storage::GetInt(kDay) != day) {
    Storage::SetInt(kDay, day);
    Storage::SetInt(kAttempts, 0);
    Storage::SetInt(kBest, 0);
    Storage::SetInt(kPlace, 0);
  }
  const int32_t attempts = Storage::GetInt(kAttempts);
  // Stops at INT32_MAX, as adding one more would overflow a signed integer.
  Storage::SetInt(kAttempts, attempts < INT32_MAX ? attempts + 1 : attempts);
  const int32_t played = Storage::GetInt(kPlayed);
  // A race started on a day before the last one played (the clock went back) leaves the streak.
  if (day >= played) {
    Storage::SetInt(kStreak, StreakAfter(played, Storage::GetInt(kStreak), day));
    Storage::SetInt(kPlayed, day);
  }
  Storage::Save();
}

void Daily::OnFinish(int32_t place, int32_t distance) {
  // Further calls do nothing until OnMenu or OnRaceStart clears the flag.
  if (booked_) return;
  booked_ = true;
  if (Storage::GetInt(kDay) != trackDay_) return;  // no race of this day was started
  bool better = false;
  if (distance > Storage::GetInt(kBest)) {
    Storage::SetInt(kBest, distance);
    better = true;
  }
  const int32_t kept = Storage::GetInt(kPlace);
  // Lower is better, and a value below 1 means no place. With 3 kept, a 2 replaces it, while 0 or
  // 5 leaves it.
  if (place >= 1 && (kept < 1 || place < kept)) Storage::SetInt(kPlace, place);
  Storage::Save();
  if (better && leaderboard >= 0)
    Platform::Services::UpdateLeaderboard(leaderboard, distance, nullptr);
}

void Daily::Tick() {
  Entity::Tick();
  if (!controller || controller->state != Controller::State::MENU ||
      controller->gameType != Controller::GameType::DAILY)
    return;
  // Tests for a difference, not a later day, so a clock set back to another day also brings a
  // change of track.
  if (Today() == trackDay_) return;
  // Midnight passed while the menu waited: the new day's track takes the old one's place.
  controller->ChangeGameType(Controller::GameType::DAILY);
  if (controller->screens.menu) controller->screens.menu->UpdateGameType();
}

}  // namespace Corvel::Application
