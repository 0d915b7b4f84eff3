// Whole-game throughput: the built-in player plays headless for a fixed number of frames at 60 per
// second (races, crashes, revives, results and menus, as they come). Prints simulated seconds per
// wall-clock second and the process's peak memory.
//   bench_autoplay_stats [frames]     (default 36000: ten minutes of play)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "application/Controller.h"
#include "application/scene/GameScene.h"
#include "apps/rollway/Autoplay.h"
#include "engine/app/Runner.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
  const int64_t frames = argc > 1 ? std::atoll(argv[1]) : 36000;
  Engine::Prefs::Instance().OpenInMemory();
  Engine::Clock::Fix(1.8e9);
  Engine::Random::Seed(1);
  Engine::Scene scene;
  scene.screenWidth = 540;
  scene.screenHeight = 960;
  auto* controller = Corvel::Application::SceneData::BuildGameScene(scene);
  Rollway::Autoplay player(scene, *controller);
  Engine::FrameHooks hooks;
  hooks.beforeFrame = [&](int64_t frame) { player.BeforeFrame(frame); };

  const auto start = std::chrono::steady_clock::now();
  Engine::HeadlessDriver(60, frames).Run(scene, hooks);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double simulated = static_cast<double>(frames) / 60.0;
  std::printf("%lld frames: %.0f s simulated in %.2f s wall: %.1f simulated s per wall s; peak memory %.1f MiB\n",
              static_cast<long long>(frames), simulated, wall, simulated / wall,
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  Engine::Prefs::Instance().Close();
  return 0;
}
