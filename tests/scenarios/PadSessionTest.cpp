// A whole session with a gamepad alone, headless: from the first launch through the guided first
// race, its results, the second race, a purchase in the store (after a coin video) and the daily
// calendar's claim. Every input is what the pad's d-pad, A and B give the game over its buttons
// (a move of the focus, a press of it, back); in the races the player does not steer. The session
// is recorded and replays to the same trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

// The last value the trace stored under `key` up to `frame` (-1 when none).
int64_t Stored(const Scenarios::RunResult& r, const std::string& key, int64_t frame) {
  int64_t value = -1;
  for (const auto& e : r.Events("pref"))
    if (e["key"] == key && e["frame"].get<int64_t>() <= frame) value = e["value"].get<int64_t>();
  return value;
}

TEST(PadSession, FromTheFirstLaunchToTheSecondRaceTheStoreAndTheCalendarWithThePadAlone) {
  Scenarios::ScenarioRun run;
  run.options.frames = 3400;
  auto move = [](int64_t frame, const char* to) {
    return nlohmann::json{{"frame", frame}, {"do", "move"}, {"to", to}};
  };
  auto press = [](int64_t frame) { return nlohmann::json{{"frame", frame}, {"do", "enter"}}; };
  auto back = [](int64_t frame) { return nlohmann::json{{"frame", frame}, {"do", "back"}}; };
  run.Script({
      press(60),                                            // the menu: A is "tap to play"
      press(1000),                                          // the results: restart
      press(1100),                                          // the short menu: the second race
      move(2160, "down"), move(2165, "down"), press(2170),  // the revive offer: no thanks
      move(2300, "down"), move(2310, "down"), press(2320),  // the results: the store
      move(2360, "down"), move(2365, "down"), press(2370),  // the coins' video
      move(2800, "up"),   press(2805),                      // the items tab
      move(2840, "down"), press(2845),                      // four shields for 100 coins
      back(2900),         back(2960),                       // back to the results, the menu
      move(3100, "left"), press(3110),                      // the daily calendar
      press(3200),                                          // claim today
  });
  const std::filesystem::path recording = run.dir() / "recorded.jsonl";
  run.options.record = recording.string();
  const Scenarios::RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);

  const std::vector<std::string> states = r.States();
  EXPECT_EQ(std::count(states.begin(), states.end(), "MENU>GAME"), 2) << "two races";
  for (const char* step : {"REVIVE>FINISH", "FINISH>MENU", "FINISH>STORE", "STORE>FINISH",
                           "MENU>PROMOTION", "PROMOTION>MENU"})
    EXPECT_NE(std::find(states.begin(), states.end(), step), states.end()) << step;
  // The coins of the two races, then the video's 50, the shields bought with 100 of them and
  // day 1's 50.
  const int64_t raced = Stored(r, "counter.values.currency", 2369);
  ASSERT_GE(raced, 50);
  EXPECT_EQ(Stored(r, "counter.values.currency", 2800), raced + 50);
  EXPECT_EQ(Stored(r, "counter.values.shield", 2900), 4);
  EXPECT_EQ(Stored(r, "counter.values.currency", 2900), raced - 50);
  EXPECT_EQ(Stored(r, "promotion.index", 3400), 1);
  EXPECT_EQ(Stored(r, "counter.values.currency", 3400), raced);

  // The recording holds the pad's moves and presses, and replays to the same trace.
  Scenarios::ScenarioRun replay;
  replay.options = Rollway::Options{};
  replay.options.replay = recording.string();
  replay.options.trace = (replay.dir() / "trace.jsonl").string();
  const Scenarios::RunResult again = replay.Run();
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(r.trace, again.trace);
}

}  // namespace
