// The ghost of the best run: how many bytes a kept ghost takes per minute of race (the packed
// poses, and the saved-progress file that holds them), and what drawing one costs a frame.
//
// Plays two daily-challenge races with the built-in player (the first leaves its ghost, the second
// runs beside it), keeps the first race's ghost in a fresh data folder to weigh it, then draws one
// frame of the second race again and again through SDL's offscreen driver, with the ghost shown
// and hidden in turn, and prints the median draw time of both.
//
//   bench_ghost_stats [draws]      (default 400 draws of each kind)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "application/daily/Daily.h"
#include "application/ghost/Ghost.h"
#include "application/ghost/GhostStore.h"
#include "engine/app/Runner.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "framework/Storage.h"

namespace {

using Corvel::Application::Controller;
using Corvel::Application::Ghosts::GhostStore;
using Corvel::Application::Ghosts::KeptGhost;
namespace fs = std::filesystem;

// Plays frames until the controller has been in `state` and left it again `times` times.
void PlayUntil(Bench::Game& game, int64_t& frame, Controller::State state, int times) {
  Controller::State last = game.controller->state;
  int seen = 0;
  while (seen < times && frame < 60 * 60 * 20) {
    game.player->BeforeFrame(frame);
    game.scene.Frame(1.0 / 60.0);
    Engine::Clock::Advance(1.0 / 60.0);
    ++frame;
    const Controller::State now = game.controller->state;
    if (now != last && now == state) ++seen;
    last = now;
  }
}

uintmax_t FileBytes(const fs::path& dir) {
  uintmax_t total = 0;
  for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"}) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(dir / name, ec);
    if (!ec) total += size;
  }
  return total;
}

// The bytes a data folder grows by when `ghost` is kept in it.
uintmax_t StoredBytes(const KeptGhost& ghost) {
  const fs::path dir = fs::temp_directory_path() / "rollway-ghost-stats";
  fs::remove_all(dir);
  Engine::Prefs store;
  std::string error;
  if (!store.Open(dir.string(), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 0;
  }
  store.SetInt("counter.values.currency", 1);
  store.Save();
  store.Close();
  const uintmax_t before = FileBytes(dir);
  // GhostStore writes through the game's store: point it at the folder for the weighing.
  Engine::Prefs& game = Engine::Prefs::Instance();
  std::vector<std::pair<std::string, int32_t>> kept;
  for (const std::string& key : game.Keys()) kept.emplace_back(key, game.GetInt(key));
  game.Open(dir.string(), &error);
  GhostStore::Keep("daily", ghost);
  game.Save();
  game.Close();
  const uintmax_t after = FileBytes(dir);
  game.OpenInMemory();
  for (const auto& [key, value] : kept) game.SetInt(key, value);
  fs::remove_all(dir);
  return after - before;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int draws = argc > 1 ? std::max(10, std::atoi(argv[1])) : 400;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine::Gl::WindowOptions options;
  options.width = 540;
  options.height = 960;
  std::string error;
  auto window = Engine::Gl::Window::Open(options, error);
  Engine::Gl::FrameRenderer renderer;
  if (!window || !renderer.Init(error)) {
    std::fprintf(stderr, "no offscreen window: %s\n", error.c_str());
    return 1;
  }

  Bench::Game game(5, 7);
  if (auto* render = Engine::RenderSystem::Of(game.scene)) render->SetVisibilityWanted(true);
  game.scene.Start();
  int64_t frame = 0;
  PlayUntil(game, frame, Controller::State::MENU, 1);
  game.controller->ChangeGameType(Controller::GameType::DAILY);
  PlayUntil(game, frame, Controller::State::FINISH, 1);  // the first race
  PlayUntil(game, frame, Controller::State::MENU, 1);    // its results, and back
  const int32_t day = game.controller->daily->TrackDay();
  const auto kept = GhostStore::Load("daily", day);
  if (!kept || kept->path.empty()) {
    std::fprintf(stderr, "the first race left no ghost\n");
    return 1;
  }
  const double minutes = kept->path.LastStep() * 0.02 / 60.0;
  const double raw = static_cast<double>(kept->path.size()) * 4.0;
  const uintmax_t stored = StoredBytes(*kept);
  std::printf("kept ghost: %zu poses over %.2f minutes of race\n", kept->path.size(), minutes);
  std::printf("  packed poses: %.0f bytes a minute\n", raw / minutes);
  std::printf("  in the saved progress (SQLite rows and pages): %.0f bytes a minute (%ju in all)\n",
              static_cast<double>(stored) / minutes, stored);

  if (game.controller->gameType != Controller::GameType::DAILY)
    game.controller->ChangeGameType(Controller::GameType::DAILY);
  PlayUntil(game, frame, Controller::State::GAME, 1);
  for (int i = 0; i < 600 && !game.controller->ghost->Shown(); ++i) {
    game.player->BeforeFrame(frame++);
    game.scene.Frame(1.0 / 60.0);
    Engine::Clock::Advance(1.0 / 60.0);
  }
  Engine::GameObject* look = game.controller->ghost->look;
  if (!game.controller->ghost->Shown()) {
    std::fprintf(stderr, "no ghost in the second race\n");
    return 1;
  }
  std::vector<double> with, without;
  for (int i = 0; i < 2 * draws; ++i) {
    const bool shown = i % 2 == 0;
    look->SetActive(shown);
    const auto start = std::chrono::steady_clock::now();
    renderer.Render(game.scene, {options.width, options.height});
    glFinish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    (shown ? with : without).push_back(ms);
  }
  look->SetActive(true);
  const double a = Median(with), b = Median(without);
  std::printf(
      "drawing a race frame (%d draws each, median): with the ghost %.3f ms, without %.3f "
      "ms, the ghost %.3f ms\n",
      draws, a, b, a - b);
  return 0;
}
