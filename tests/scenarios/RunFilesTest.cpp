// The files of a run: an output that would overwrite an input or another output, or that cannot
// be written, stops the run before it starts (status 2, nothing touched); a write that fails on
// the way ends a finished run with status 1 and a message; the trace reaches the file once a
// second of game time.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RunFiles, OutputsThatWouldLoseAFileAreRefusedBeforeTheRun) {
  struct Case {
    const char* name;
    std::function<void(Scenarios::ScenarioRun&)> set;
    const char* message;
  };
  const Case cases[] = {
      {"trace over the script", [](auto& r) { r.options.trace = r.options.script; },
       "would overwrite the --script file"},
      {"record over the script", [](auto& r) { r.options.record = r.options.script; },
       "would overwrite the --script file"},
      {"record over the script, spelt differently",
       [](auto& r) { r.options.record = (r.dir() / "." / "script.jsonl").string(); },
       "would overwrite the --script file"},
      {"trace and record on one file", [](auto& r) { r.options.record = r.options.trace; },
       "name the same file"},
      {"dump over the trace", [](auto& r) { r.options.dumpScene = r.options.trace; },
       "name the same file"},
      {"trace over the saved progress",
       [](auto& r) {
         fs::create_directories(r.options.dataDir);
         r.options.trace = r.options.dataDir + "/prefs.sqlite3";
       },
       "would overwrite the saved progress file"},
      {"trace over the saved progress' rollback journal",
       [](auto& r) { r.options.trace = r.options.dataDir + "/prefs.sqlite3-journal"; },
       "would overwrite the saved progress file"},
      {"screenshot over the saved progress' write-ahead log",
       [](auto& r) {
         r.options.headless = false;
         r.options.screenshot = r.options.dataDir + "/prefs.sqlite3-wal";
       },
       "would overwrite the saved progress file"},
      {"dump into a missing folder",
       [](auto& r) { r.options.dumpScene = (r.dir() / "nowhere" / "scene.json").string(); },
       "does not exist"},
      {"dump onto a folder", [](auto& r) { r.options.dumpScene = r.dir().string(); },
       "is a folder"},
      {"a folder as the script", [](auto& r) { r.options.script = r.dir().string(); },
       "is a folder, not a script file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenarios::ScenarioRun run;
    run.Script({{{"frame", 3}, {"do", "quit"}}});
    const std::string script = Read(run.options.script);
    c.set(run);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Rollway::Run(run.options), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(Read(run.dir() / "script.jsonl"), script);             // the input is untouched
    EXPECT_FALSE(fs::exists(run.dir() / "data" / "prefs.sqlite3"));  // the run never started
  }
}

TEST(RunFiles, OutputsMayShareADevice) {
  Scenarios::ScenarioRun run;
  run.options.frames = 30;
  run.options.trace = "/dev/null";
  run.options.record = "/dev/null";
  run.options.dumpScene = "/dev/null";
  EXPECT_EQ(Rollway::Run(run.options), 0);
}

TEST(RunFiles, AFullDiskEndsTheRunWithStatus1AndAMessage) {
  struct Case {
    const char* name;
    std::function<void(Scenarios::ScenarioRun&)> set;
    const char* message;
  };
  const Case cases[] = {
      {"trace", [](auto& r) { r.options.trace = "/dev/full"; }, "trace /dev/full: write failed"},
      {"recording", [](auto& r) { r.options.record = "/dev/full"; },
       "recording /dev/full: write failed"},
      {"scene dump", [](auto& r) { r.options.dumpScene = "/dev/full"; }, "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenarios::ScenarioRun run;
    run.options.frames = 90;
    run.options.autoplay = true;
    c.set(run);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Rollway::Run(run.options), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

// A run killed mid-way has its trace on disk up to its last second of game time.
TEST(RunFiles, AKilledRunKeepsItsTraceButTheLastSecond) {
  Scenarios::ScenarioRun run;
  run.options.autoplay = true;
  run.options.frames = 1'000'000;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(2);
    _exit(Rollway::Run(run.options));
  }
  // Wait until the run has played a few seconds, then kill it without warning.
  for (int i = 0; i < 400 && Read(run.options.trace).size() < 20000; ++i) usleep(25000);
  ::kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string trace = Read(run.options.trace);
  ASSERT_GT(trace.size(), 20000u);  // long before 64 KB of lines gathered
  EXPECT_EQ(trace.back(), '\n');    // whole lines only
}

}  // namespace
