// The built-in player goes round the whole loop, race after race, without getting stuck.
#include <unistd.h>

#include "ScenarioRun.h"

namespace {

TEST(Autoplay, PlaysRaceAfterRaceWinningRevivingAndNeverStuck) {
  Scenarios::ScenarioRun run;
  run.options.autoplay = true;
  run.options.seconds = 300;
  run.options.seed = 3;
  const Scenarios::RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);

  int finishes = 0, revives = 0;
  const auto changes = r.Events("state");
  for (size_t i = 0; i < changes.size(); ++i) {
    const std::string to = changes[i]["to"];
    finishes += to == "FINISH";
    revives += to == "REVIVE";
    // Only a race may take long; every screen is answered within half a minute.
    const int until = i + 1 < changes.size() ? changes[i + 1]["frame"].get<int>()
                                             : r.trace.back()["frame"].get<int>();
    if (to != "GAME") {
      EXPECT_LT(until - changes[i]["frame"].get<int>(), 30 * 60) << changes[i].dump();
    }
  }
  EXPECT_GE(finishes, 3);
  EXPECT_GE(revives, 1);
  EXPECT_GE(r.Events("end").back()["level"].get<int>(), 1) << "some races were won";
  bool paid = false;
  for (const auto& n : r.Events("native"))
    paid |= n.dump().find("\"CoinRevive\"") != std::string::npos ||
            n.dump().find("\"VideoRevive\"") != std::string::npos;
  EXPECT_TRUE(paid) << "a revive was bought with coins or a video";
}

}  // namespace
