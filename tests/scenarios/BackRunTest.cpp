// Back in a whole played run, as the window's Escape delivers it: the revive offer is declined and
// the run goes on to its results; the menu asks before anything ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

using nlohmann::json;

json Step(int frame, const std::string& what) { return {{"frame", frame}, {"do", what}}; }

TEST(BackRun, BackOnTheReviveOfferEndsTheRaceNotTheGame) {
  Scenarios::ScenarioRun run;
  run.options.frames = 1000;
  // A start without steering ends in a box; back while the offer counts down, then back twice
  // from the results: home, then the quit question, which nobody answers.
  run.Script({{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 400}},
              {{"frame", 33}, {"do", "release"}, {"x", 270}, {"y", 400}},
              Step(640, "back"),
              Step(900, "back"),
              Step(960, "back")});
  const Scenarios::RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.States(), (std::vector<std::string>{"NONE>MENU", "MENU>GAME", "GAME>REVIVE",
                                                  "REVIVE>FINISH", "FINISH>MENU"}));
  const auto end = r.Events("end");
  ASSERT_FALSE(end.empty());
  EXPECT_EQ(end.back()["state"], "MENU") << "the run lasted its frames";
  EXPECT_EQ(end.back()["frame"], 999);
}

}  // namespace
