// A run's recorded inputs, replayed as a script, give the same trace.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ScenarioRun.h"

namespace {

// Plays scripted runs with recording switched on, feeds each recording into a fresh run and
// compares the two parsed traces. Recorded makes the recording, and Replay starts a run that gets
// its settings from nothing but that file. The recording lies in the temporary folder of the run
// that made it, and ScenarioRun's destructor deletes that folder, so the recording run has to
// outlive its replays. The last test records nothing and compares built-in player runs in windows
// of different shapes.
TEST(RecordReplay, ARecordedRunReplaysToTheSameTrace) {
  Scenarios::ScenarioRun first;
  first.options.seconds = 15;
  first.Script({{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
                {{"frame", 31}, {"do", "release"}, {"x", 270}, {"y", 480}},
                {{"frame", 90}, {"do", "press"}, {"x", 270}, {"y", 480}},
                {{"frame", 95}, {"do", "drag"}, {"x", 200}, {"y", 480}},
                {{"frame", 120}, {"do", "drag"}, {"x", 330}, {"y", 480}},
                {{"frame", 150}, {"do", "release"}, {"x", 330}, {"y", 480}}});
  const auto recorded = first.dir() / "recorded.jsonl";
  first.options.record = recorded.string();
  const Scenarios::RunResult a = first.Run();
  ASSERT_EQ(a.status, 0);

  Scenarios::ScenarioRun replay;
  replay.options.seconds = 15;
  // The recording goes in as an ordinary script here, so the run length is repeated by hand, while
  // seed and clock match because ScenarioRun's constructor sets the same ones for both runs.
  replay.options.script = recorded.string();
  const Scenarios::RunResult b = replay.Run();
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(a.trace, b.trace);
  // Two empty traces would also compare equal, so this makes sure that the run really produced
  // events.
  EXPECT_GE(a.Events("snapshot").size(), 10u);
}

}  // namespace

namespace {

// A run of nothing but `--replay file`.
struct Replay {
  Scenarios::ScenarioRun run;
  explicit Replay(const std::filesystem::path& file) {
    // Fresh options drop the seed, clock, headless flag and folders that ScenarioRun's constructor
    // filled in, so a replay cannot match just by sharing them. The trace path has to be set again
    // because Run() reads the trace back from it.
    run.options = Rollway::Options{};
    run.options.replay = file.string();
    run.options.trace = (run.dir() / "trace.jsonl").string();
  }
};

// A played run with steering, a swipe up, a pause and back, Escape, a focus loss and a change of
// the window's shape (full screen on a landscape display), recorded.
struct Recorded {
  Scenarios::ScenarioRun run;
  Scenarios::RunResult result;
  std::filesystem::path file;
  Recorded() {
    run.options.seconds = 20;
    // The drags to 203.3 and 331.7 are not whole pixels, so a recording that rounded positions
    // could steer differently. Both focus steps fall in frame 400, where their order counts: lost
    // first, then regained.
    run.Script({{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
                {{"frame", 31}, {"do", "release"}, {"x", 270}, {"y", 480}},
                {{"frame", 90}, {"do", "press"}, {"x", 270}, {"y", 480}},
                {{"frame", 95}, {"do", "drag"}, {"x", 203.3}, {"y", 480}},
                {{"frame", 120}, {"do", "drag"}, {"x", 331.7}, {"y", 480}},
                {{"frame", 150}, {"do", "release"}, {"x", 331.7}, {"y", 480}},
                {{"frame", 200}, {"do", "press"}, {"x", 270}, {"y", 300}},
                {{"frame", 202}, {"do", "drag"}, {"x", 270}, {"y", 450}},
                {{"frame", 204}, {"do", "drag"}, {"x", 271}, {"y", 620}},
                {{"frame", 205}, {"do", "release"}, {"x", 271}, {"y", 620}},
                {{"frame", 300}, {"do", "pause"}},
                {{"frame", 340}, {"do", "pause"}},
                {{"frame", 400}, {"do", "focus"}, {"focused", false}},
                {{"frame", 400}, {"do", "focus"}, {"focused", true}},
                {{"frame", 430}, {"do", "resize"}, {"width", 1280}, {"height", 1024}},
                {{"frame", 460}, {"do", "back"}},
                {{"frame", 520}, {"do", "back"}}});
    file = run.dir() / "recorded.jsonl";
    run.options.record = file.string();
    // The run happens during construction, where gtest's ASSERT macros cannot be used, so the
    // result is kept and each test checks its status first.
    result = run.Run();
  }
};

TEST(RecordReplay, ARecordingDescribesItselfAndReplaysWithNoOtherFlagAtAnySize) {
  Recorded rec;
  ASSERT_EQ(rec.result.status, 0);
  std::ifstream in(rec.file);
  std::string first;
  std::getline(in, first);
  const nlohmann::json header = nlohmann::json::parse(first)["recording"];
  EXPECT_EQ(header["seed"], 7);
  EXPECT_EQ(header["clock"], 1.8e9);
  EXPECT_EQ(header["frameRate"], 60);
  // This is the width at the start: the resize to 1280 at frame 430 leaves the header alone.
  EXPECT_EQ(header["width"], 540);
  EXPECT_EQ(header["units"], "canvas");
  EXPECT_FALSE(header["content"].get<std::string>().empty());
  // The pause, the focus and both backs are in the recording, each in the frame it acted in.
  std::vector<std::string> kinds;
  // The header line is already consumed, so this loop starts at the first recorded step.
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    const std::string what = j["do"];
    if (what == "pause" || what == "focus" || what == "back" || what == "quit")
      kinds.push_back(what + "@" + std::to_string(j["frame"].get<int64_t>()));
  }
  // The script has no quit step; the recording ends with one of its own. Twenty seconds at 60
  // frames a second are 1200 frames, counted from 0, so the last is 1199.
  EXPECT_EQ(kinds, (std::vector<std::string>{"pause@300", "pause@340", "focus@400", "focus@400",
                                             "back@460", "back@520", "quit@1199"}));

  // Replayed at the recorded size, at twice it and in windows of other shapes: the same trace,
  // from nothing but the file.
  const std::pair<int, int> sizes[] = {{0, 0}, {1080, 1920}, {1280, 720}, {720, 1280}};
  for (const auto& [w, h] : sizes) {
    Replay replay(rec.file);
    // The pair {0, 0} means no size is given: width, height and sizeSet keep their defaults.
    if (w) {
      replay.run.options.width = w;
      replay.run.options.height = h;
      replay.run.options.sizeSet = true;
    }
    const Scenarios::RunResult b = replay.run.Run();
    ASSERT_EQ(b.status, 0) << w << "x" << h;
    EXPECT_EQ(rec.result.trace, b.trace) << w << "x" << h;
  }
}

TEST(RecordReplay, AReplaySaysWhenTheRecordingCameFromAnotherGameAndRefusesABadOne) {
  Recorded rec;
  ASSERT_EQ(rec.result.status, 0);
  std::ifstream in(rec.file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Swaps the first line and copies the steps from index 1 on unchanged. The stream closes on
  // return, so the file is complete before a run opens it.
  const auto write = [&](const std::filesystem::path& path, const std::string& firstLine) {
    std::ofstream out(path);
    out << firstLine << "\n";
    for (size_t i = 1; i < lines.size(); ++i) out << lines[i] << "\n";
  };
  nlohmann::json other = nlohmann::json::parse(lines[0]);
  other["recording"]["version"] = "0.0.1";
  other["recording"]["content"] = "0123456789abcdef";
  const auto otherFile = rec.run.dir() / "other.jsonl";
  write(otherFile, other.dump());

  Replay replay(otherFile);
  testing::internal::CaptureStderr();
  const Scenarios::RunResult b = replay.run.Run();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(b.status, 0);
  EXPECT_NE(said.find("recorded by rollway 0.0.1"), std::string::npos) << said;
  EXPECT_NE(said.find("with other game data"), std::string::npos) << said;
  EXPECT_NE(said.find("replaying it anyway"), std::string::npos) << said;
  EXPECT_EQ(rec.result.trace, b.trace);  // the data did not really change

  struct Case {
    const char* name;
    std::string firstLine;
    const char* expected;
  };
  // Parsed afresh from the recorded header, so the version and content changed above do not carry
  // over and only the seed is absent.
  nlohmann::json noSeed = nlohmann::json::parse(lines[0]);
  noSeed["recording"].erase("seed");
  // In the first case a step stands where the header belongs, and write() adds the same step again
  // as the second line.
  const Case cases[] = {
      {"a plain script", lines[1], "not a recording"},
      {"a description without a seed", noSeed.dump(), ":1: the recording's first line lacks"},
  };
  for (const Case& c : cases) {
    const auto bad = rec.run.dir() / "bad.jsonl";
    write(bad, c.firstLine);
    Replay r(bad);
    testing::internal::CaptureStderr();
    const Scenarios::RunResult result = r.run.Run();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.status, 2) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace

namespace {

// The benchmark's two window sizes and windows of other shapes (landscape, a taller phone): the
// built-in player races the same race in all.
TEST(RecordReplay, TheBuiltInPlayerRacesTheSameRaceInEveryWindow) {
  std::vector<Scenarios::RunResult> runs;
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1280, 720},
                             std::pair{720, 1280}, std::pair{1080, 2400}}) {
    // Each size gets its own ScenarioRun and so its own data folder, which keeps progress saved in
    // one race out of the next.
    Scenarios::ScenarioRun run;
    run.options.autoplay = true;
    run.options.frames = 3000;
    run.options.width = w;
    run.options.height = h;
    runs.push_back(run.Run());
    ASSERT_EQ(runs.back().status, 0) << w << "x" << h;
  }
  // Matching the first run is enough for all to match each other. The index in a failure message
  // gives the window, for example 2 for 1280x720.
  for (size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[0].trace, runs[i].trace) << i;
  const std::vector<std::string> states = runs[0].States();
  // Equal traces would prove little if no run had left the menu.
  EXPECT_NE(std::find(states.begin(), states.end(), "MENU>GAME"), states.end()) << "a race ran";
  EXPECT_GE(runs[0].Events("snapshot").size(), 40u);
}

}  // namespace
