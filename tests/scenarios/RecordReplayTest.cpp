// A run's recorded inputs, replayed as a script, give the same trace.
#include <unistd.h>

#include "ScenarioRun.h"

namespace {

TEST(RecordReplay, ARecordedRunReplaysToTheSameTrace) {
  Scenarios::ScenarioRun first;
  first.options.seconds = 15;
  first.Script({{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
                {{"frame", 31}, {"do", "release"}, {"x", 270}, {"y", 480}},
                {{"frame", 90}, {"do", "press"}, {"x", 270}, {"y", 480}},
                {{"frame", 95}, {"do", "drag"}, {"x", 200}, {"y", 480}},
                {{"frame", 120}, {"do", "drag"}, {"x", 330}, {"y", 480}},
                {{"frame", 150}, {"do", "release"}, {"x", 330}, {"y", 480}}});
  // The recording sits in the first run's own folder, which its destructor deletes, so that object
  // must outlive the replay.
  const auto recorded = first.dir() / "recorded.jsonl";
  first.options.record = recorded.string();
  const Scenarios::RunResult a = first.Run();
  ASSERT_EQ(a.status, 0);

  Scenarios::ScenarioRun replay;
  // Seed and clock already match through the constructor; the length has to be repeated here, or
  // the traces would cover different spans.
  replay.options.seconds = 15;
  replay.options.script = recorded.string();
  const Scenarios::RunResult b = replay.Run();
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(a.trace, b.trace);
  // Two empty traces would also compare equal, so this demands that the run really logged
  // something.
  EXPECT_GE(a.Events("snapshot").size(), 10u);
}

}  // namespace
