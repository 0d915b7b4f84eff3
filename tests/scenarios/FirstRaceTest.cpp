// A first launch, a press on the play area, and a whole race on an empty track.
#include <unistd.h>

#include "ScenarioRun.h"

namespace {

using Scenarios::RunResult;
using Scenarios::ScenarioRun;

// One short press is the only input, so the remaining state changes must come from the game
// itself: the crash, then the revive offer running out.
TEST(FirstRace, APressStartsTheRaceAndACrashWithoutSteeringEndsAtTheFinishScreen) {
  ScenarioRun run;
  run.options.seconds = 120;
  run.Script({{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
              {{"frame", 32}, {"do", "release"}, {"x", 270}, {"y", 480}}});
  const RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);

  const auto states = r.States();
  // Fatal on purpose, since the checks below index the first four state changes.
  ASSERT_GE(states.size(), 4u) << ::testing::PrintToString(states);
  EXPECT_EQ(states[0], "NONE>MENU");
  EXPECT_EQ(states[1], "MENU>GAME");
  EXPECT_EQ(states[2], "GAME>REVIVE") << "a ball that never steers crashes into an obstacle";
  EXPECT_EQ(states[3], "REVIVE>FINISH") << "an unanswered revive offer gives up";
  const auto changes = r.Events("state");
  EXPECT_LE(changes[0]["frame"].get<int>(), 2) << "the menu comes 0.01 s after start";
  // The press must take effect in the very frame the script gives it.
  EXPECT_EQ(changes[1]["frame"].get<int>(), 30);

  // The analytics of the start, and the first launch's progress stored.
  bool normal = false, gameOver = false;
  for (const auto& n : r.Events("native")) {
    // The quotes belong to the search text, so only a complete JSON string matches, not a longer
    // word containing it.
    normal |= n.dump().find("\"Normal\"") != std::string::npos;
    gameOver |= n.dump().find("\"game_over\"") != std::string::npos;
  }
  EXPECT_TRUE(normal) << "the press reports the race start";
  EXPECT_TRUE(gameOver) << "the crash is reported";
  bool stored = false;
  for (const auto& p : r.Events("pref")) stored |= p["key"] == "counter.values.games";
  EXPECT_TRUE(stored);

  // Until the crash the ball rolls on the road at height 0.5.
  for (const auto& s : r.Events("snapshot")) {
    if (!s.contains("y") || s["frame"].get<int>() <= changes[1]["frame"].get<int>()) continue;
    // Stops 60 frames before the revive state, so the crash itself cannot disturb the height
    // check. With the crash at frame 900, for example, snapshots from frame 840 on are ignored.
    if (s["frame"].get<int>() >= changes[2]["frame"].get<int>() - 60) break;
    EXPECT_NEAR(s["y"].get<double>(), 0.5, 0.01) << s.dump();
  }
}

TEST(FirstRace, SameSeedScriptAndClockGiveTheSameTrace) {
  // Each call builds its own ScenarioRun, so the two runs share nothing but the seed and the
  // script. The second press is held for 40 frames and dragged 80 pixels to the right, which
  // brings steering into the comparison too.
  auto runWith = [](uint64_t seed) {
    ScenarioRun run;
    run.options.seed = seed;
    run.options.seconds = 20;
    run.Script({{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
                {{"frame", 32}, {"do", "release"}, {"x", 270}, {"y", 480}},
                {{"frame", 100}, {"do", "press"}, {"x", 270}, {"y", 480}},
                {{"frame", 110}, {"do", "drag"}, {"x", 350}, {"y", 480}},
                {{"frame", 140}, {"do", "release"}, {"x", 350}, {"y", 480}}});
    return run.Run();
  };
  const RunResult a = runWith(11), b = runWith(11);
  // Without this, two runs that failed alike could pass as equal.
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.trace, b.trace);
}

TEST(CommandLine, BadInputFilesStopWithStatus2) {
  ScenarioRun run;
  // The line is well-formed JSON, so it is the unknown action "jump" that has to be refused.
  std::ofstream(run.dir() / "bad.jsonl") << "{\"frame\": 1, \"do\": \"jump\"}\n";
  run.options.script = (run.dir() / "bad.jsonl").string();
  EXPECT_EQ(run.Run().status, 2);
}

}  // namespace
