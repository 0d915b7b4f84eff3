// Start-up of the real program, from exec: the spawn of `rollway` until a bare `--version` exits,
// and until the end of the first frame of `--headless --frames 1` (content read and checked,
// saved progress opened, the scene built, one frame: the moment its trace, written to a named
// pipe, first reaches the pipe, as the trace is handed on after frame 0) with a fresh data folder
// (made by this start) and with a used one (a returning player's), and until that run has exited.
// The starts run in interleaved rounds, so the load of a shared machine reaches them alike;
// prints the median and range of each and their ratios to `--version`.
//   bench_program_startup_stats [rounds]     (default 21)
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Program.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: bench_program_startup_stats [rounds]\n");
    return 2;
  }
  const std::string scratch = Bench::ScratchDir("rollway-startup");
  if (scratch.empty()) return 1;
  const std::string used = scratch + "/used";
  const std::string fresh = scratch + "/fresh";
  const std::string pipe = scratch + "/trace";
  Bench::MakeProgress(used, 12);
  if (mkfifo(pipe.c_str(), 0600) != 0) return 1;
  auto frameIn = [&](const std::string& dir) {
    return std::vector<std::string>{"--headless", "--frames", "1",  "--seed",     "1", "--clock",
                                    "1800000000", "--trace",  pipe, "--data-dir", dir};
  };
  std::vector<double> version, first, again, firstExit, againExit;
  bool failed = false;
  for (int i = 0; i < rounds; ++i) {
    std::filesystem::remove_all(fresh);
    const Bench::ProgramRun v = Bench::RunProgram({"--version"});
    const Bench::ProgramRun f = Bench::RunProgram(frameIn(fresh), {}, pipe);
    const Bench::ProgramRun u = Bench::RunProgram(frameIn(used), {}, pipe);
    failed |= v.status != 0 || f.status != 0 || u.status != 0 || f.firstSeconds <= 0 ||
              u.firstSeconds <= 0;
    version.push_back(v.seconds * 1e3);
    first.push_back(f.firstSeconds * 1e3);
    again.push_back(u.firstSeconds * 1e3);
    firstExit.push_back(f.seconds * 1e3);
    againExit.push_back(u.seconds * 1e3);
  }
  std::filesystem::remove_all(scratch);
  if (failed) {
    std::fprintf(stderr, "bench_program_startup_stats: a start of the program failed\n");
    return 1;
  }
  auto show = [&](const char* name, const std::vector<double>& t) {
    const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
    std::printf("%-34s median %6.2f ms (%.2f-%.2f)", name, Bench::Median(t), *lo, *hi);
    if (&t != &version) std::printf("  %.2fx --version", Bench::Median(t) / Bench::Median(version));
    std::printf("\n");
  };
  std::printf("from exec, over %d interleaved rounds:\n", rounds);
  show("--version, to its exit", version);
  show("first frame, fresh data folder", first);
  show("first frame, used data folder", again);
  show("exit after it, fresh data folder", firstExit);
  show("exit after it, used data folder", againExit);
  return 0;
}
