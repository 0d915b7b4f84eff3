// Heap allocations of the real program a frame, counted in the whole process: the program runs
// with the counting allocator preloaded (bench/preload/AllocCounter.cpp), once for `from` frames
// and once for `to` frames of the same seeded autoplayed run; the difference over `to - from` is
// what the frames in between allocated (a run is reproducible, so both runs match up to `from`,
// and both end the same way). Prints a first launch and a returning player at level 12, each
// without and with a trace, and the allocations of a start (one frame).
//   bench_program_alloc_stats [from] [to] [--seed N]     (defaults 1200 2400, seed 1)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Program.h"

namespace {

struct Case {
  const char* name;
  int32_t level;  // < 0: a first launch
  bool trace;
};

// The allocations of one run of `frames` frames; -1 when it failed.
long CountRun(const Case& c, int64_t frames, uint64_t seed, const std::string& scratch) {
  const std::string data = scratch + "/data";
  if (c.level >= 0)
    Bench::MakeProgress(data, c.level);
  else
    std::filesystem::remove_all(data);
  const std::string countFile = scratch + "/count";
  std::filesystem::remove(countFile);
  std::vector<std::string> args = {
      "--headless",         "--autoplay", "--frames",   std::to_string(frames), "--seed",
      std::to_string(seed), "--clock",    "1800000000", "--data-dir",           data};
  if (c.trace) {
    args.emplace_back("--trace");
    args.push_back(scratch + "/trace.jsonl");
  }
  const Bench::ProgramRun run = Bench::RunProgram(
      args,
      {std::string("LD_PRELOAD=") + ROLLWAY_ALLOC_COUNTER, "ROLLWAY_ALLOC_COUNT=" + countFile});
  long count = -1;
  std::ifstream in(countFile);
  if (run.status != 0 || !(in >> count)) return -1;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t from = 1200, to = 2400;
  uint64_t seed = 1;
  std::vector<const char*> numbers;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else
      numbers.push_back(argv[i]);
  }
  if (numbers.size() > 0) from = std::atoll(numbers[0]);
  if (numbers.size() > 1) to = std::atoll(numbers[1]);
  if (from < 1 || to <= from) {
    std::fprintf(stderr, "usage: bench_program_alloc_stats [from] [to] [--seed N]\n");
    return 2;
  }
  const std::string scratch = Bench::ScratchDir("rollway-alloc");
  if (scratch.empty()) return 1;
  const Case cases[] = {{"first launch", -1, false},
                        {"first launch, traced", -1, true},
                        {"level 12", 12, false},
                        {"level 12, traced", 12, true}};
  int failed = 0;
  for (const Case& c : cases) {
    const long start = CountRun(c, 1, seed, scratch);
    const long a = CountRun(c, from, seed, scratch);
    const long b = CountRun(c, to, seed, scratch);
    if (start < 0 || a < 0 || b < 0) {
      std::printf("%s: the program failed\n", c.name);
      ++failed;
      continue;
    }
    std::printf(
        "%s: %ld allocations to the end of the first frame; frames %lld-%lld: %ld in all, "
        "%.3f a frame\n",
        c.name, start, static_cast<long long>(from), static_cast<long long>(to), b - a,
        static_cast<double>(b - a) / static_cast<double>(to - from));
  }
  std::filesystem::remove_all(scratch);
  return failed ? 1 : 0;
}
