// How the field of bots fares in a race, and how much of the race the player spends among it.
// The built-in player races a level (in its human-like mode with --human, reviving for free past
// the game's three revives so every race reaches the line), and every bot that took part is
// counted as crashed (destroyed on the road in front of the camera), as having reached the finish
// line, or as neither (left behind, or still racing when the player finished). Also the player's
// own race: how often it crashed (the revive offer shown), its place and its distance at the end.
//
// Then the field round the player: the share of race time (frames in GAME with the ball on the
// track) with at least three bots within 30 units of it, before its first crash and after a
// revive; and, for the time it is not among the field, where the bots were on average: near it
// (within 30), alive further ahead, alive further behind, out of the race, or not in play (still
// to be laid, handed back, or a replacement owed for a crash).
//   bench_field_stats [--races N] [--human] [level ...]   (levels counted from 1; default 1 and
//                                                          11; seeds 1 to N, N = 5)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "BenchGame.h"
#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Race.h"
#include "application/entities/Bot.h"
#include "application/entities/Character.h"
#include "engine/app/Runner.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace {

using Corvel::Application::Controller;

// The player is among the field when at least this many bots are within this distance of it.
constexpr int kCrowd = 3;
constexpr float kNear = 30.0f;
// The game lets a run revive three times; the human-like races revive for free past that.
constexpr int kGameRevives = 3;
// How far off its aim the human-like finger lands, per unit it moves in a frame.
constexpr float kWobble = 1.5f;

struct Tally {
  int bots = 0, crashed = 0, finished = 0;
  int playerCrashes = 0, playerRank = 0;
  double playerZ = 0.0;
  // Frames raced, and with the field round the player, before the first crash and after it.
  long raced = 0, crowded = 0, racedRevived = 0, crowdedRevived = 0;
  // Over the frames the player was not among the field: bots near, ahead, behind, out, not in play.
  double near = 0.0, ahead = 0.0, behind = 0.0, out = 0.0, unlaid = 0.0;

  void Add(const Tally& t) {
    bots += t.bots, crashed += t.crashed, finished += t.finished;
    playerCrashes += t.playerCrashes;
    playerZ += t.playerZ;
    raced += t.raced, crowded += t.crowded;
    racedRevived += t.racedRevived, crowdedRevived += t.crowdedRevived;
    near += t.near, ahead += t.ahead, behind += t.behind, out += t.out, unlaid += t.unlaid;
  }
};

bool InPlay(const Corvel::Node* n) {
  return n->states.create && n->gameObject()->activeInHierarchy();
}

Tally RaceOnce(int level, uint64_t seed, bool human) {
  Bench::Game game(level - 1, seed);  // past the first-run lesson, with coins to pay its revives
  Controller* c = game.controller;
  Rollway::Autoplay& player = *game.player;
  if (human) player.PlayLikeAPerson(Bench::Game::PersonHand(seed, kWobble));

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
    if (human && c->counter) {
      // Every revive past the game's three is offered, at the third one's price, and paid.
      c->counter->reviveTime = std::min(c->counter->reviveTime, kGameRevives - 1);
      c->counter->values.currency = std::max(c->counter->values.currency, 1000);
    }
    const double cameraZ =
        c->cameras.main ? c->cameras.main->gameObject()->transform().position().z : 0.0;
    const double length = c->race ? c->race->GetTrackDistance() : 0.0;
    for (Corvel::Node* n : c->elements.bot->GetElements()) {
      auto& history = bots[n];
      const bool alive = InPlay(n);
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

    // The field round the player's ball while it races.
    if (c->state != Controller::State::GAME || !c->character || !InPlay(c->character)) return;
    const glm::vec3 at = c->character->transform().position();
    int near = 0, ahead = 0, behind = 0;
    for (Corvel::Node* n : c->elements.bot->GetElements()) {
      if (!InPlay(n)) continue;
      const glm::vec3 p = n->gameObject()->transform().position();
      if (glm::distance(p, at) <= kNear)
        ++near;
      else
        ++(p.z > at.z ? ahead : behind);
    }
    const bool revived = t.playerCrashes > 0, crowded = near >= kCrowd;
    ++t.raced;
    t.crowded += crowded;
    t.racedRevived += revived;
    t.crowdedRevived += revived && crowded;
    if (crowded) return;
    t.near += near, t.ahead += ahead, t.behind += behind;
    t.out += c->race->GetDestroy();
    t.unlaid += c->race->GetCount() - c->race->GetCreate() + c->race->replacements;
  };
  Engine::HeadlessDriver(60, 60 * 60 * 8).Run(game.scene, hooks);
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

double Share(long part, long whole) { return 100.0 * double(part) / double(std::max(1L, whole)); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels;
  int races = 5;
  bool human = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--races") && i + 1 < argc)
      races = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--human"))
      human = true;
    else
      levels.push_back(std::max(1, std::atoi(argv[i])));
  }
  if (levels.empty()) levels = {1, 11};
  std::printf("%s player, %d races a level\n", human ? "human-like" : "quick", races);
  for (int level : levels) {
    Tally sum;
    std::vector<int> ranks;
    for (uint64_t seed = 1; seed <= static_cast<uint64_t>(races); ++seed) {
      const Tally t = RaceOnce(level, seed, human);
      sum.Add(t);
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
    const double alone = double(std::max(1L, sum.raced - sum.crowded));
    std::printf(
        "          among the field (%d+ within %.0f) %.0f %% of the race: %.0f %% before the first "
        "crash, %.0f %% after a revive (%.0f %% of the race); when not, bots on average: %.1f "
        "near, %.1f ahead, %.1f behind, %.1f out, %.1f not in play\n",
        kCrowd, double(kNear), Share(sum.crowded, sum.raced),
        Share(sum.crowded - sum.crowdedRevived, sum.raced - sum.racedRevived),
        Share(sum.crowdedRevived, sum.racedRevived), Share(sum.racedRevived, sum.raced),
        sum.near / alone, sum.ahead / alone, sum.behind / alone, sum.out / alone,
        sum.unlaid / alone);
  }
  return 0;
}
