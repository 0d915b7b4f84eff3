// The whole frame of a race, as the game runs it headless: the full game scene at a level whose
// field is 40 bots, started by a press, then frames at 60 per second. Reports the time of one frame
// (input, fixed steps with physics and contacts, every Tick, tweens), with the built-in player
// steering.
#include <benchmark/benchmark.h>

#include "application/Controller.h"
#include "application/scene/GameScene.h"
#include "apps/rollway/Autoplay.h"
#include "engine/app/Runner.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
  Engine::Prefs::Instance().OpenInMemory();
  // Level 12: 2 x 12 + 16 = 40 bots on the track.
  Engine::Prefs::Instance().SetInt("counter.values.track.current", 12);
  Engine::Prefs::Instance().SetInt("counter.values.newr", 2);
  Engine::Prefs::Instance().SetInt("counter.values.tutorial", 3);
  Engine::Prefs::Instance().SetInt("counter.values.currency", 1000);
  Engine::Clock::Fix(1.8e9);
  Engine::Random::Seed(5);
  Engine::Scene scene;
  scene.screenWidth = 540;
  scene.screenHeight = 960;
  auto* controller = Corvel::Application::SceneData::BuildGameScene(scene);
  // The built-in player races, so the frames measured are frames of a running race.
  Rollway::Autoplay player(scene, *controller);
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
  state.counters["state"] = static_cast<double>(controller->state);
  Engine::Prefs::Instance().Close();
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
