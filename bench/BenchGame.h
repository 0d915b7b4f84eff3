#pragma once
// The whole game, headless, for the benchmarks and the race statistics: in-memory saved progress
// (a returning player past the first-run lesson, at `level`, with coins to pay revives), a fixed
// clock and seed, the game scene at the default window size with nothing drawn, the same native
// side and social service as the program (so the store's rewarded video answers), and the
// built-in player. `Stalled` tells a run that sits in one screen far longer than play ever does.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "application/Controller.h"
#include "application/content/Content.h"
#include "application/scene/GameScene.h"
#include "apps/rollway/Autoplay.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "platform/NativeClass.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopNative.h"
#include "platform/desktop/DesktopSocial.h"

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
    native = std::make_unique<Corvel::Platform::Desktop::DesktopNative>(scene);
    Corvel::Platform::NativeClass::Install(native.get());
    Corvel::Platform::Services::Install(&social);
    player = std::make_unique<Rollway::Autoplay>(scene, *controller);
  }
  ~Game() {
    Corvel::Platform::NativeClass::Install(nullptr);
    Corvel::Platform::Services::Install(nullptr);
    Corvel::Platform::Services::Reset();
    Engine::Prefs::Instance().Close();
  }
  // The human-like hand: content/figures.json's person (reaction, finger speed, sight), a finger
  // that lands `wobble` off its aim per unit it moves in a frame, and its own draws from `seed`.
  static Rollway::HumanTouch::Settings PersonHand(uint64_t seed, float wobble) {
    const auto check = Corvel::Application::SceneData::ContentReader::Load("figures")["check"];
    Rollway::HumanTouch::Settings hand;
    hand.reaction = check.Float("reaction", 0.0f, 5.0f);
    hand.fingerSpeed = check.Float("fingerSpeed", 1.0f, 100000.0f);
    hand.sight = check.Float("sight", 1.0f, 1000.0f);
    hand.wobble = wobble;
    hand.seed = seed;
    return hand;
  }

  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Call after every frame: true (once, with a line on stderr) when the game has sat in one
  // state other than a race for more than a minute of game time, which play never does (the
  // longest screen, the store's rewarded video, takes about ten seconds).
  bool Stalled(int64_t frame) {
    const auto state = controller->state;
    if (state != watched_ || frame < since_) {
      watched_ = state;
      since_ = frame;
      return false;
    }
    if (reported_ || state == Corvel::Application::Controller::State::GAME ||
        frame - since_ <= kStallFrames)
      return false;
    reported_ = true;
    std::fprintf(stderr, "the game stalled in %s from frame %lld to %lld\n",
                 Corvel::Application::StateName(state), static_cast<long long>(since_),
                 static_cast<long long>(frame));
    return true;
  }

  Engine::Scene scene;
  Corvel::Application::Controller* controller = nullptr;
  std::unique_ptr<Corvel::Platform::Desktop::DesktopNative> native;
  Corvel::Platform::Desktop::DesktopSocial social;
  std::unique_ptr<Rollway::Autoplay> player;

 private:
  static constexpr int64_t kStallFrames = 60 * 60;
  Corvel::Application::Controller::State watched_ = Corvel::Application::Controller::State::NONE;
  int64_t since_ = 0;
  bool reported_ = false;
};

}  // namespace Bench
