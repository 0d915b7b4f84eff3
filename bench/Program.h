#pragma once
// Runs the real program (the `rollway` binary of this build) as a child process, for the
// benchmarks that measure it from the outside: its start from exec, its allocations.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

extern char** environ;

namespace Bench {

struct ProgramRun {
  int status = -1;          // exit status; -1: it did not exit normally or could not start
  double seconds = 0;       // from the spawn to its exit
  double firstSeconds = 0;  // from the spawn to the first bytes on `watch` (0: none watched)
};

// Runs `args` (after the program's path) with `env` added to this process' environment, output
// thrown away; waits for it. With `watch` (a named pipe the run writes its trace to) it also
// times the first bytes that reach the pipe.
inline ProgramRun RunProgram(const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {},
                             const std::string& watch = {}) {
  std::vector<std::string> argStore = {ROLLWAY_PROGRAM};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = env;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return run;
  if (!watch.empty()) {
    const int fd = open(watch.c_str(), O_RDONLY);
    char buffer[4096];
    bool first = true;
    for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) {
      if (first)
        run.firstSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      first = false;
    }
    if (fd >= 0) close(fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A data folder holding the saved progress of a returning player at `level` (past the first-run
// lesson, with coins to pay revives), as the program's own store writes it.
inline void MakeProgress(const std::string& dir, int32_t level) {
  std::filesystem::remove_all(dir);
  Engine::Prefs prefs;
  prefs.Open(dir, nullptr);
  prefs.SetInt("counter.values.newr", 2);
  prefs.SetInt("counter.values.tutorial", 3);
  prefs.SetInt("counter.values.track.current", level);
  prefs.SetInt("counter.values.currency", 1000);
  prefs.Save();
  prefs.Close();
}

// A fresh scratch folder under the system's temporary folder.
inline std::string ScratchDir(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / name).string() + ".XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace Bench
