// Whole runs meeting the faults of a player's machine: a second game on the same data folder,
// the signals that end a headless run, and a disk that fills up during play.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ScenarioRun.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the run in a child process and waits until it plays (its trace has lines).
pid_t StartInChild(const Scenarios::ScenarioRun& run) {
  const pid_t child = fork();
  if (child == 0) {
    ::close(2);
    _exit(Rollway::Run(run.options));
  }
  for (int i = 0; i < 400 && Read(run.options.trace).size() < 2000; ++i) usleep(25000);
  return child;
}

TEST(SavedProgressRun, ASecondGameOnTheSameFolderIsRefused) {
  Scenarios::ScenarioRun first;
  first.options.autoplay = true;
  first.options.frames = 1'000'000;
  const pid_t child = StartInChild(first);
  ASSERT_GT(child, 0);

  Scenarios::ScenarioRun second;
  second.options.dataDir = first.options.dataDir;
  testing::internal::CaptureStderr();
  const int status = Rollway::Run(second.options);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("another copy of the game (process " + std::to_string(child) + ")"),
            std::string::npos)
      << err;

  ::kill(child, SIGTERM);
  int wait = 0;
  waitpid(child, &wait, 0);
  EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0);
}

// Each signal ends the run as a quit does: status 0, the trace's end written, the log folded
// into the database and its files gone.
TEST(SavedProgressRun, TermIntAndHupEndAHeadlessRunAsAQuit) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    Scenarios::ScenarioRun run;
    run.options.autoplay = true;
    run.options.frames = 1'000'000;
    const pid_t child = StartInChild(run);
    ASSERT_GT(child, 0);
    ::kill(child, signal);
    int wait = 0;
    waitpid(child, &wait, 0);
    ASSERT_TRUE(WIFEXITED(wait)) << "killed by signal " << WTERMSIG(wait);
    EXPECT_EQ(WEXITSTATUS(wait), 0);
    const std::string trace = Read(run.options.trace);
    const size_t last = trace.rfind('\n', trace.size() - 2);
    EXPECT_NE(trace.find("\"ev\":\"end\"", last == std::string::npos ? 0 : last), std::string::npos)
        << trace.substr(last == std::string::npos ? 0 : last);
    const std::string db = (fs::path(run.options.dataDir) / Engine::Prefs::kFileName).string();
    EXPECT_TRUE(fs::exists(db));
    EXPECT_FALSE(fs::exists(db + "-wal"));
    EXPECT_FALSE(fs::exists(db + "-shm"));
  }
}

// A disk that fills up during play: the saves fail, the run says so at its end and ends with
// status 1. A file size limit on the child stands in for the full disk.
TEST(SavedProgressRun, ARunWhoseLastSaveFailedEndsWithStatus1AndTheCause) {
  Scenarios::ScenarioRun run;
  run.options.autoplay = true;
  run.options.frames = 60 * 120;
  run.options.trace.clear();
  const std::string err = (run.dir() / "stderr.txt").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen(err.c_str(), "w", stderr);
    std::setvbuf(stderr, nullptr, _IONBF, 0);  // _exit flushes nothing
    Engine::Log::SetQuiet(false);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{48 * 1024, 48 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(Rollway::Run(run.options));
  }
  int wait = 0;
  waitpid(child, &wait, 0);
  ASSERT_TRUE(WIFEXITED(wait));
  EXPECT_EQ(WEXITSTATUS(wait), 1);
  const std::string said = Read(err);
  EXPECT_NE(said.find("cannot save preferences"), std::string::npos) << said;
  EXPECT_NE(said.find("the last progress was not saved to '"), std::string::npos) << said;
}

}  // namespace
