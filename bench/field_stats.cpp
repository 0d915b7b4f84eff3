// How the field of bots fares in a race: the built-in player races a level, and every bot that
// took part is counted as crashed (destroyed on the road in front of the camera), as having
// reached the finish line, or as neither (left behind, or still racing when the player finished).
// Also the built-in player's own race: how often it crashed (the revive offer shown), its place and
// its distance at the end.
//   bench_field_stats [--races N] [level ...]     (default: 0 and 10; seeds 1 to N, N = 5)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "BenchGame.h"
#include "application/Controller.h"
#include "application/Race.h"
#include "application/entities/Bot.h"
#include "application/entities/Character.h"
#include "engine/app/Runner.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace {

using Corvel::Application::Controller;

struct Tally {
  int bots = 0, crashed = 0, finished = 0;
  int playerCrashes = 0, playerRank = 0;
  double playerZ = 0.0;
};

Tally RaceOnce(int level, uint64_t seed) {
  Bench::Game game(level, seed);  // past the first-run lesson, with coins to pay its revives
  Controller* c = game.controller;
  Rollway::Autoplay& player = *game.player;

  struct Seen {
    bool alive = false, crashed = false, finished = false;
  };
  std::map<const void*, std::vector<Seen>> bots;  // per pooled bot, one entry per appearance
  bool raced = false;
  Engine::FrameHooks hooks;
  hooks.beforeFrame = [&](int64_t frame) { player.BeforeFrame(frame); };
  hooks.quit = [&] {
    return raced && (c->state == Controller::State::FINISH || c->state == Controller::State::MENU);
  };
  Tally t;
  Controller::State last = c->state;
  hooks.afterFrame = [&](int64_t) {
    if (c->state == Controller::State::REVIVE && last != Controller::State::REVIVE)
      ++t.playerCrashes;
    last = c->state;
    if (c->state == Controller::State::GAME) raced = true;
    if (!raced) return;
    const double cameraZ =
        c->cameras.main ? c->cameras.main->gameObject()->transform().position().z : 0.0;
    const double length = c->race ? c->race->GetTrackDistance() : 0.0;
    for (Corvel::Node* n : c->elements.bot->GetElements()) {
      auto& history = bots[n];
      const bool alive = n->states.create && n->gameObject()->activeInHierarchy();
      const double z = n->gameObject()->transform().position().z;
      if (alive && (history.empty() || !history.back().alive))
        history.push_back({true, false, false});
      if (history.empty()) continue;
      Seen& now = history.back();
      if (alive && z >= length) now.finished = true;
      if (!alive && now.alive) {
        now.alive = false;
        now.crashed = !now.finished && z > cameraZ && z < cameraZ + 100.0;
      }
    }
  };
  Engine::HeadlessDriver(60, 60 * 60 * 5).Run(game.scene, hooks);
  if (c->character) {
    t.playerRank = c->character->position;
    t.playerZ = c->character->gameObject()->transform().position().z;
  }
  for (const auto& [bot, history] : bots)
    for (const Seen& s : history) {
      ++t.bots;
      t.crashed += s.crashed;
      t.finished += s.finished;
    }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels;
  int races = 5;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--races") && i + 1 < argc)
      races = std::max(1, std::atoi(argv[++i]));
    else
      levels.push_back(std::atoi(argv[i]));
  }
  if (levels.empty()) levels = {0, 10};
  for (int level : levels) {
    Tally sum;
    std::vector<int> ranks;
    for (uint64_t seed = 1; seed <= static_cast<uint64_t>(races); ++seed) {
      const Tally t = RaceOnce(level, seed);
      sum.bots += t.bots, sum.crashed += t.crashed, sum.finished += t.finished;
      sum.playerCrashes += t.playerCrashes;
      sum.playerZ += t.playerZ;
      ranks.push_back(t.playerRank);
    }
    std::sort(ranks.begin(), ranks.end());
    double meanRank = 0.0;
    for (int r : ranks) meanRank += r;
    meanRank /= static_cast<double>(ranks.size());
    std::printf(
        "level %2d: %4d bots in %d races: %5.1f %% crashed, %5.1f %% reached the finish; player: "
        "%.2f crashes a race, place %.2f on average (median %d), %.0f m on average\n",
        level, sum.bots, races, 100.0 * sum.crashed / std::max(1, sum.bots),
        100.0 * sum.finished / std::max(1, sum.bots),
        static_cast<double>(sum.playerCrashes) / races, meanRank, ranks[ranks.size() / 2],
        sum.playerZ / races);
  }
  return 0;
}
