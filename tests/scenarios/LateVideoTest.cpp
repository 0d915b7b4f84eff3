// A rewarded video and the revive offer under it. (A late answer reviving a run already on the
// result screen used to send the obstacle generator into a loop that never ended, laying figures
// until memory ran out; the revive screen's own test shows such an answer is ignored.)
#include "ScenarioRun.h"

namespace {

using Scenarios::ScenarioRun;

int FrameOf(const Scenarios::RunResult& r, const std::string& change) {
  for (const auto& e : r.Events("state"))
    if (e["from"].get<std::string>() + ">" + e["to"].get<std::string>() == change)
      return e["frame"];
  return -1;
}

// Giving up is out of reach while the video plays (it covers the offer), and the video's answer,
// coming from the phone before the stand-in's own, revives the run once; the stand-in's later
// answer finds nothing waiting.
TEST(LateVideo, AnAnswerDuringTheVideoRevivesOnceAndTheGiveUpUnderItDoesNothing) {
  const std::vector<nlohmann::json> start = {
      {{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
      {{"frame", 32}, {"do", "release"}, {"x", 270}, {"y", 480}}};
  int revive = -1;
  {
    ScenarioRun first;  // where the unsteered ball crashes
    first.options.seconds = 60;
    first.Script(start);
    revive = FrameOf(first.Run(), "GAME>REVIVE");
    ASSERT_GT(revive, 0);
  }
  ScenarioRun run;
  std::vector<nlohmann::json> steps = start;
  steps.push_back(
      {{"frame", revive + 80}, {"do", "click"}, {"target", "Canvas/Revive/Buttons/Video"}});
  steps.push_back(
      {{"frame", revive + 85}, {"do", "click"}, {"target", "Canvas/Revive/Buttons/Close"}});
  steps.push_back({{"frame", revive + 200}, {"do", "native"}, {"message", "videoCallBack"}});
  run.Script(steps);
  run.options.frames = revive + 600;
  const auto r = run.Run();
  ASSERT_EQ(r.status, 0);
  const int resumed = FrameOf(r, "REVIVE>GAME");
  EXPECT_GT(resumed, revive + 200) << ::testing::PrintToString(r.States());
  EXPECT_LT(resumed, revive + 230) << "the answer revives the run at once";
  const int finish = FrameOf(r, "REVIVE>FINISH");
  EXPECT_TRUE(finish < 0 || finish > resumed) << ::testing::PrintToString(r.States());
  EXPECT_EQ(FrameOf(r, "FINISH>GAME"), -1) << ::testing::PrintToString(r.States());
}

}  // namespace
