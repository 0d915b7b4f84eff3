// A player coming back a day later, and the coin gifts and the leaderboard opened by a script:
// the built-in player answers each within half a minute and races follow; nothing waiting on the
// track sinks below the road meanwhile.
#include <unistd.h>

#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

using nlohmann::json;

// The state at each frame, from the trace's state changes.
std::string StateAt(const Scenarios::RunResult& r, int frame) {
  std::string state = "NONE";
  for (const auto& e : r.Events("state"))
    if (e["frame"].get<int>() <= frame) state = e["to"].get<std::string>();
  return state;
}

// The state the one at `frame` was entered from.
std::string FromAt(const Scenarios::RunResult& r, int frame) {
  std::string from = "NONE";
  for (const auto& e : r.Events("state"))
    if (e["frame"].get<int>() <= frame) from = e["from"].get<std::string>();
  return from;
}

// Every state but a race is answered within 30 s; the ball and the waiting bots stay on the
// road whenever no race is on.
void ExpectAnsweredAndOnTheRoad(const Scenarios::RunResult& r) {
  const auto changes = r.Events("state");
  const int end = r.trace.back()["frame"].get<int>();
  for (size_t i = 0; i < changes.size(); ++i) {
    const std::string to = changes[i]["to"];
    const int until = i + 1 < changes.size() ? changes[i + 1]["frame"].get<int>() : end;
    if (to != "GAME") {
      EXPECT_LT(until - changes[i]["frame"].get<int>(), 30 * 60) << changes[i].dump();
    }
  }
  int waiting = 0;
  for (const auto& s : r.Events("snapshot")) {
    const int frame = s["frame"].get<int>();
    const std::string state = StateAt(r, frame);
    if (state != "MENU" && state != "PROMOTION" && state != "STORE") continue;
    ++waiting;
    EXPECT_GT(s["y"].get<double>(), 0.4) << state << " " << s.dump();
    // The store opened from the results leaves the race's field rolling on to the track's end and
    // off it, as the race would; only a grid waits for the player.
    if (FromAt(r, frame) == "FINISH") continue;
    if (s.contains("botsLowest")) {
      EXPECT_GT(s["botsLowest"].get<double>(), 0.4) << state << " " << s.dump();
    }
  }
  EXPECT_GT(waiting, 0);
}

TEST(CalendarGifts, ADayLaterTheCalendarIsClaimedAndRacesFollow) {
  Scenarios::ScenarioRun first;
  first.options.clock = 1.8e9;
  first.options.frames = 30;
  ASSERT_EQ(first.Run().status, 0);

  Scenarios::ScenarioRun run;
  run.options.dataDir = first.options.dataDir;
  run.options.clock = 1.8e9 + 90000;
  run.options.seed = 3;
  run.options.autoplay = true;
  run.options.seconds = 120;
  const Scenarios::RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);
  const auto states = r.States();
  ASSERT_GE(states.size(), 4u);
  EXPECT_EQ(states[0], "NONE>MENU");
  EXPECT_EQ(states[1], "MENU>PROMOTION");
  EXPECT_EQ(states[2], "PROMOTION>MENU");
  EXPECT_EQ(states[3], "MENU>GAME");
  // Day 1 was claimed: 50 coins more right after the calendar opened.
  int claimed = -1;
  for (const auto& p : r.Events("pref"))
    if (p["key"] == "counter.values.currency" && claimed < 0) claimed = p["value"].get<int>();
  bool day1 = false;
  for (const auto& p : r.Events("pref")) day1 |= p["key"] == "promotion.index" && p["value"] == 1;
  EXPECT_TRUE(day1);
  EXPECT_GT(claimed, 0);
  ExpectAnsweredAndOnTheRoad(r);
}

// Each popup opened by a script, in the menu and during a race: the built-in player goes on.
TEST(CalendarGifts, EveryPopupOpenedByAScriptIsAnswered) {
  struct Case {
    const char* name;
    json open;
  };
  const std::vector<Case> cases = {
      {"gift, first form", {{"do", "open"}, {"popup", "present"}, {"type", 1}}},
      {"gift, second form", {{"do", "open"}, {"popup", "present"}, {"type", 2}}},
      {"coin popup", {{"do", "open"}, {"popup", "promotion"}, {"value", 300}}},
      {"leaderboard", {{"do", "open"}, {"popup", "leaderboard"}}},
      {"gift notice", {{"do", "native"}, {"message", "notifyAdCallBack"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scenarios::ScenarioRun run;
    run.options.autoplay = true;
    run.options.seconds = 150;
    json inMenu = k.open, inRace = k.open;
    inMenu["frame"] = 20;
    inRace["frame"] = 1200;  // during the first race
    run.Script({inMenu, inRace});
    const Scenarios::RunResult r = run.Run();
    ASSERT_EQ(r.status, 0);
    ExpectAnsweredAndOnTheRoad(r);
    int races = 0;
    for (const std::string& s : r.States()) races += s == "MENU>GAME";
    EXPECT_GE(races, 2) << "the built-in player raced on";
  }
}

TEST(CalendarGifts, TheLeaderboardOpensOnlyAfterASignIn) {
  for (const char* signIn : {"ok", "fail"}) {
    SCOPED_TRACE(signIn);
    Scenarios::ScenarioRun run;
    run.options.signIn = signIn;
    run.options.frames = 200;
    run.Script({{{"frame", 30}, {"do", "open"}, {"popup", "leaderboard"}},
                {{"frame", 120}, {"do", "open"}, {"popup", "leaderboard"}}});
    const Scenarios::RunResult r = run.Run();
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> calls;
    for (const auto& s : r.Events("social")) calls.push_back(s["method"].get<std::string>());
    const std::vector<std::string> want =
        std::string(signIn) == "ok"
            ? std::vector<std::string>{"Authenticate", "ShowLeaderboardUI", "ShowLeaderboardUI"}
            : std::vector<std::string>{"Authenticate", "Authenticate"};
    EXPECT_EQ(calls, want);
  }
}

}  // namespace
