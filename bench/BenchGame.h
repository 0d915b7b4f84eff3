#pragma once
// The whole game, headless, for the benchmarks and the race statistics: in-memory saved progress
// (a returning player past the first-run lesson, at `level`, with coins to pay revives), a fixed
// clock and seed, the game scene at the default window size with nothing drawn, and the built-in
// player.
#include <cstdint>
#include <memory>

#include "application/Controller.h"
#include "application/scene/GameScene.h"
#include "apps/rollway/Autoplay.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

namespace Bench {

struct Game {
  // `level` < 0 keeps the saved progress of a first launch.
  Game(int32_t level, uint64_t seed) {
    Engine::Prefs& prefs = Engine::Prefs::Instance();
    prefs.OpenInMemory();
    if (level >= 0) {
      prefs.SetInt("counter.values.newr", 2);
      prefs.SetInt("counter.values.tutorial", 3);
      prefs.SetInt("counter.values.track.current", level);
      prefs.SetInt("counter.values.currency", 1000);
    }
    Engine::Clock::Fix(1.8e9);
    Engine::Random::Seed(seed);
    scene.screenWidth = 540;
    scene.screenHeight = 960;
    controller = Corvel::Application::SceneData::BuildGameScene(scene);
    // Nothing draws, as in a headless run.
    if (auto* render = Engine::RenderSystem::Of(scene)) render->SetVisibilityWanted(false);
    player = std::make_unique<Rollway::Autoplay>(scene, *controller);
  }
  ~Game() { Engine::Prefs::Instance().Close(); }

  Engine::Scene scene;
  Corvel::Application::Controller* controller = nullptr;
  std::unique_ptr<Rollway::Autoplay> player;
};

}  // namespace Bench
