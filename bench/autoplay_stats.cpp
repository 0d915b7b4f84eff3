// Whole-game throughput: the built-in player plays headless for a fixed number of frames at 60 per
// second (races, crashes, revives, results and menus, as they come). Prints, per seed, simulated
// seconds per wall-clock second, then the median over the seeds and the process's peak memory.
//   bench_autoplay_stats [frames] [--level N] [--seeds 1,2,3]
// Default: 36000 frames (ten minutes of play) of a first launch, seeds 1, 2 and 3. With --level the
// saved progress is a returning player at that level (the race frame benchmark plays level 12).
// A run that sits in one screen for over a minute stops, says so and fails the benchmark.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/app/Runner.h"

namespace {

// The wall-clock seconds of the run; negative when the game stalled in a screen (it stops there).
double PlayOnce(int32_t level, uint64_t seed, int64_t frames) {
  Bench::Game game(level, seed);
  Engine::FrameHooks hooks;
  bool stalled = false;
  hooks.beforeFrame = [&](int64_t frame) { game.player->BeforeFrame(frame); };
  hooks.afterFrame = [&](int64_t frame) { stalled = stalled || game.Stalled(frame); };
  hooks.quit = [&] { return stalled; };
  const auto start = std::chrono::steady_clock::now();
  Engine::HeadlessDriver(60, frames).Run(game.scene, hooks);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return stalled ? -1.0 : wall;
}

std::vector<uint64_t> ParseSeeds(const char* list) {
  std::vector<uint64_t> seeds;
  for (const char* p = list; *p;) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(p, &end, 10);
    if (end == p) break;
    seeds.push_back(v);
    p = *end == ',' ? end + 1 : end;
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t frames = 36000;
  int32_t level = -1;  // a first launch: tutorial, races, crashes and revives as they come
  std::vector<uint64_t> seeds = {1, 2, 3};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--level") && i + 1 < argc)
      level = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc)
      seeds = ParseSeeds(argv[++i]);
    else
      frames = std::atoll(argv[i]);
  }
  if (frames <= 0 || seeds.empty()) {
    std::fprintf(stderr, "usage: bench_autoplay_stats [frames] [--level N] [--seeds 1,2,3]\n");
    return 2;
  }
  const double simulated = static_cast<double>(frames) / 60.0;
  std::vector<double> rates;
  for (uint64_t seed : seeds) {
    const double wall = PlayOnce(level, seed, frames);
    if (wall < 0) {
      std::printf("seed %llu: the game stalled; no figure\n",
                  static_cast<unsigned long long>(seed));
      return 1;
    }
    rates.push_back(simulated / wall);
    std::printf(
        "seed %llu: %lld frames: %.0f s simulated in %.2f s wall: %.1f simulated s per wall s\n",
        static_cast<unsigned long long>(seed), static_cast<long long>(frames), simulated, wall,
        rates.back());
  }
  std::sort(rates.begin(), rates.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: median %.1f simulated s per wall s over %zu seeds; peak memory %.1f MiB\n",
              level < 0 ? "first launch" : ("level " + std::to_string(level)).c_str(),
              rates[rates.size() / 2], rates.size(), static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
