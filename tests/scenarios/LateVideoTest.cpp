// A rewarded video whose answer arrives after the player gave up the revive offer: the run stays
// finished. (Reviving it from the result screen used to send the obstacle generator into a loop
// that never ended, laying figures until memory ran out.)
#include "ScenarioRun.h"

namespace {

using Scenarios::ScenarioRun;

int FrameOf(const Scenarios::RunResult& r, const std::string& change) {
  for (const auto& e : r.Events("state"))
    if (e["from"].get<std::string>() + ">" + e["to"].get<std::string>() == change) return e["frame"];
  return -1;
}

TEST(LateVideo, AnAnswerAfterTheReviveOfferClosedRevivesNothing) {
  const std::vector<nlohmann::json> start = {{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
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
  steps.push_back({{"frame", revive + 40}, {"do", "click"}, {"target", "Canvas/Revive/Buttons/Video"}});
  steps.push_back({{"frame", revive + 45}, {"do", "click"}, {"target", "Canvas/Revive/Buttons/Close"}});
  steps.push_back({{"frame", revive + 200}, {"do", "native"}, {"message", "videoCallBack"}});
  run.Script(steps);
  run.options.frames = revive + 600;
  const auto r = run.Run();
  ASSERT_EQ(r.status, 0);
  const int finish = FrameOf(r, "REVIVE>FINISH");
  ASSERT_GT(finish, revive) << ::testing::PrintToString(r.States());
  ASSERT_LT(finish, revive + 200) << "the offer was closed before the answer came";
  EXPECT_EQ(FrameOf(r, "FINISH>GAME"), -1) << ::testing::PrintToString(r.States());
  EXPECT_EQ(r.Events("end").at(0)["state"], "FINISH");
}

}  // namespace
