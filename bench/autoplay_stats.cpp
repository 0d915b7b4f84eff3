// Whole-game throughput: the built-in player plays headless for a fixed number of frames at 60 per
// second (races, crashes, revives, results and menus, as they come). Prints simulated seconds per
// wall-clock second and the process's peak memory.
//   bench_autoplay_stats [frames]     (default 36000: ten minutes of play)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "BenchGame.h"
#include "engine/app/Runner.h"

int main(int argc, char** argv) {
  const int64_t frames = argc > 1 ? std::atoll(argv[1]) : 36000;
  Bench::Game game(-1, 1);  // a first launch: tutorial, races, crashes and revives as they come
  Engine::FrameHooks hooks;
  hooks.beforeFrame = [&](int64_t frame) { game.player->BeforeFrame(frame); };

  const auto start = std::chrono::steady_clock::now();
  Engine::HeadlessDriver(60, frames).Run(game.scene, hooks);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double simulated = static_cast<double>(frames) / 60.0;
  std::printf("%lld frames: %.0f s simulated in %.2f s wall: %.1f simulated s per wall s; peak memory %.1f MiB\n",
              static_cast<long long>(frames), simulated, wall, simulated / wall,
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
