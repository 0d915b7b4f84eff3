// The daily challenge's calendar: which day a time is on, the streak of days in a row, the date
// shown in reports and the track seed of a day.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "application/daily/Daily.h"

namespace {

using Corvel::Application::Daily;

TEST(Daily, DaysTurnAtLocalMidnight) {
  constexpr double kDay = 86400.0;
  const int32_t day = 20833;  // 2027-01-15
  EXPECT_EQ(Daily::DayOf(day * kDay), day);
  EXPECT_EQ(Daily::DayOf(day * kDay + kDay - 0.001), day);
  EXPECT_EQ(Daily::DayOf((day + 1) * kDay), day + 1);
  EXPECT_EQ(Daily::DayOf(-5.0), 0);
  EXPECT_EQ(Daily::DayOf(NAN), 0);
  const struct {
    int32_t day, date;
  } dates[] = {{0, 19700101},     {20833, 20270115}, {11017, 20000301},
               {11016, 20000229}, {20818, 20261231}, {20819, 20270101}};
  for (const auto& d : dates) EXPECT_EQ(Daily::DateOf(d.day), d.date) << d.day;
}

TEST(Daily, TheStreakCountsDaysInARowAndAMissedDayStartsItAgain) {
  // Days 1, 2 and 3 played, day 4 missed, day 5 played; two races on day 2 count once.
  int32_t played = 0, streak = 0;
  const struct {
    int32_t today, streakAfter;
  } races[] = {{1, 1}, {2, 2}, {2, 2}, {3, 3}, {5, 1}, {6, 2}};
  for (const auto& r : races) {
    streak = Daily::StreakAfter(played, streak, r.today);
    played = r.today;
    EXPECT_EQ(streak, r.streakAfter) << "day " << r.today;
  }
  // As it stands before a race: unbroken on the day played and the day after, broken later.
  EXPECT_EQ(Daily::StreakOn(6, 2, 6), 2);
  EXPECT_EQ(Daily::StreakOn(6, 2, 7), 2);
  EXPECT_EQ(Daily::StreakOn(6, 2, 8), 0);
  EXPECT_EQ(Daily::StreakOn(0, 0, 8), 0);
}

TEST(Daily, EveryDayAndEveryVersionOfTheDataHasATrackOfItsOwn) {
  std::set<uint64_t> seeds;
  for (int32_t day = 20000; day < 20400; ++day)
    seeds.insert(Daily::SeedFor(day, 0x2641fdf9e886ull));
  EXPECT_EQ(seeds.size(), 400u);
  EXPECT_EQ(Daily::SeedFor(20834, 1), Daily::SeedFor(20834, 1));
  EXPECT_NE(Daily::SeedFor(20834, 1), Daily::SeedFor(20834, 2));
}

}  // namespace
