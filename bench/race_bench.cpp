// The whole frame of a race, as the game runs it headless: the full game scene at a level whose
// field is 40 bots, started by a press, then frames at 60 per second. Reports the time of one frame
// (input, fixed steps with physics and contacts, every Tick, tweens), with the built-in player
// steering.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/app/Runner.h"
#include "engine/core/Clock.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
  // Level 12: 2 x 12 + 16 = 40 bots on the track; the built-in player races, so the frames
  // measured are frames of a running race.
  Bench::Game game(12, 5);
  Engine::Scene& scene = game.scene;
  Rollway::Autoplay& player = *game.player;
  Engine::FrameHooks hooks;
  hooks.beforeFrame = [&](int64_t frame) { player.BeforeFrame(frame); };
  Engine::HeadlessDriver warmUp(60, 240);  // menu, start, and three seconds of racing
  warmUp.Run(scene, hooks);
  int64_t frame = 240;
  for (auto _ : state) {
    player.BeforeFrame(frame++);
    scene.Frame(1.0 / 60.0);
    Engine::Clock::Advance(1.0 / 60.0);
  }
  state.counters["state"] = static_cast<double>(game.controller->state);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
