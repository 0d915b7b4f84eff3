// Steering and flying by scripted touches during a race.
#include <unistd.h>

#include "ScenarioRun.h"

namespace {

using Scenarios::RunResult;
using Scenarios::ScenarioRun;

// The player's ball in the snapshot at `frame`.
nlohmann::json SnapshotAt(const RunResult& r, int frame) {
  for (const auto& s : r.Events("snapshot"))
    if (s["frame"] == frame) return s;
  ADD_FAILURE() << "no snapshot at frame " << frame;
  return {};
}

std::vector<nlohmann::json> StartRace() {
  return {{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
          {{"frame", 31}, {"do", "release"}, {"x", 270}, {"y", 480}}};
}

TEST(Steering, ADragMovesTheBallByTheFingersTravelAndStopsAtTheEdge) {
  ScenarioRun run;
  run.options.seconds = 8;
  auto script = StartRace();
  // The first drag event (past the 10-pixel drag threshold) anchors the finger to the ball; then
  // 120 pixels to the right is 2 units at 60 pixels a unit; then far to the left, past the edge.
  for (const nlohmann::json& s :
       std::vector<nlohmann::json>{{{"frame", 100}, {"do", "press"}, {"x", 270}, {"y", 300}},
                                   {{"frame", 101}, {"do", "drag"}, {"x", 285}, {"y", 300}},
                                   {{"frame", 102}, {"do", "drag"}, {"x", 405}, {"y", 300}},
                                   {{"frame", 170}, {"do", "release"}, {"x", 405}, {"y", 300}},
                                   {{"frame", 200}, {"do", "press"}, {"x", 300}, {"y", 300}},
                                   {{"frame", 201}, {"do", "drag"}, {"x", 315}, {"y", 300}},
                                   {{"frame", 202}, {"do", "drag"}, {"x", 0}, {"y", 300}},
                                   {{"frame", 230}, {"do", "drag"}, {"x", -400}, {"y", 300}},
                                   {{"frame", 290}, {"do", "release"}, {"x", -400}, {"y", 300}}})
    script.push_back(s);
  run.Script(script);
  const RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(SnapshotAt(r, 60)["x"].get<double>(), 0.0, 1e-6);
  EXPECT_NEAR(SnapshotAt(r, 180)["x"].get<double>(), 2.0, 0.05) << "follows the finger's 2 units";
  EXPECT_NEAR(SnapshotAt(r, 300)["x"].get<double>(), -4.5, 1e-4) << "stops at the road's edge";
  for (const auto& s : r.Events("snapshot")) EXPECT_NEAR(s["y"].get<double>(), 0.5, 0.01);
}

TEST(Steering, TheSameShareOfTheScreenSteersTheSameAtEveryWindowSize) {
  // A drag of a quarter of the width, from the middle, at a small and a large phone screen.
  std::vector<double> moved;
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    ScenarioRun run;
    run.options.seconds = 4;
    run.options.width = w;
    run.options.height = h;
    const double cx = w / 2.0, y = h / 3.0, quarter = w / 4.0;
    run.Script({{{"frame", 30}, {"do", "press"}, {"x", cx}, {"y", h / 2.0}},
                {{"frame", 31}, {"do", "release"}, {"x", cx}, {"y", h / 2.0}},
                {{"frame", 100}, {"do", "press"}, {"x", cx}, {"y", y}},
                {{"frame", 101}, {"do", "drag"}, {"x", cx + 30}, {"y", y}},
                {{"frame", 102}, {"do", "drag"}, {"x", cx + 30 + quarter}, {"y", y}},
                {{"frame", 150}, {"do", "release"}, {"x", cx + 30 + quarter}, {"y", y}}});
    const RunResult r = run.Run();
    ASSERT_EQ(r.status, 0);
    moved.push_back(SnapshotAt(r, 180)["x"].get<double>());
  }
  EXPECT_NEAR(moved[0], moved[1], 1e-3);
  EXPECT_GT(moved[0], 1.5) << "a quarter of the screen is a good step to the side";
}

TEST(Steering, AQuickUpwardSwipeSpendsOneFlyASlowOneDoesNot) {
  ScenarioRun run;
  run.options.seconds = 8;
  auto script = StartRace();
  for (const nlohmann::json& s :
       std::vector<nlohmann::json>{// Too slow: 250 pixels up over a second.
                                   {{"frame", 100}, {"do", "press"}, {"x", 270}, {"y", 200}},
                                   {{"frame", 130}, {"do", "drag"}, {"x", 270}, {"y", 330}},
                                   {{"frame", 160}, {"do", "release"}, {"x", 270}, {"y", 450}},
                                   // Quick: 250 pixels up in a fifth of a second.
                                   {{"frame", 200}, {"do", "press"}, {"x", 270}, {"y", 200}},
                                   {{"frame", 205}, {"do", "drag"}, {"x", 270}, {"y", 330}},
                                   {{"frame", 212}, {"do", "release"}, {"x", 270}, {"y", 450}}})
    script.push_back(s);
  run.Script(script);
  const RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);
  const int before = SnapshotAt(r, 180)["fly"].get<int>();
  EXPECT_GE(before, 1) << "a first launch starts with flies in stock";
  EXPECT_EQ(SnapshotAt(r, 60)["fly"].get<int>(), before) << "the slow swipe spent nothing";
  EXPECT_EQ(SnapshotAt(r, 240)["fly"].get<int>(), before - 1);
  EXPECT_GT(SnapshotAt(r, 300)["y"].get<double>(), 1.0) << "the ball is up in the air";
}

}  // namespace
