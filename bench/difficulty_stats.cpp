// How hard each level is for a person: the built-in player races the first race of a level in its
// human-like mode (it makes obstacles out only through the fog and a reaction time late, drags no
// faster than a finger can, as content/figures.json's check describes the person, weaves its way
// through what it has seen as a skilled player would, and its finger lands a little off where it
// means to, the more so the faster it moves), paying its revives with coins, for several seeds a
// level. Prints, per level, the crashes per race, the share of races finished and the figures that
// caused the crashes (the one nearest the ball when it broke); then, per scenario slot, how its
// draws spread over its figures.
//
// A race is measured over its whole track: past the game's three revives the bench revives the
// ball for free, so a hard level shows how hard it is instead of stopping at the fourth crash.
// "Finished" still means what it means to a player: the ball reached the end within the game's
// three revives. The crashes a race shows as the game ends it (at the fourth) are printed beside;
// play up to the fourth crash is the same either way. --game-revives ends races as the game does.
//   bench_difficulty_stats [--seeds N] [--first SEED] [--jobs N] [--from L] [--to L] [--quick]
//                          [--reaction SECONDS] [--finger PIXELS_PER_SECOND] [--wobble SHARE]
//                          [--game-revives] [--races] [--field]
// Every race must end: one still running when its 8 minutes of frames run out is named on stderr
// and fails the run ("races that ended" says how many did). Seeds run from --first (default 1).
// Levels are counted from 1 as the player sees them (level 1 is level index 0). Races run in up to
// --jobs processes at once (default 6). --quick plays with the built-in player's own instant
// reactions instead; --reaction and --finger replace the person's reaction time and finger speed,
// --wobble how far off its aim the finger lands per unit it moves in a frame. --races also prints
// one line per race (level, seed, crashes, finished, the crashes' figures and the figures laid) for
// further study.
//
// Last, how much of a contest each level's race is (--field prints only this table): the share of
// race time (frames in GAME with the ball on the track) with at least three computer balls within
// 30 units of the player, and the player's place when it passes two thirds of the track against
// its place at the line (the share of races whose place changed in the last third, and by how many
// places on average).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Race.h"
#include "application/content/Content.h"
#include "application/entities/Character.h"
#include "application/entities/Figure.h"
#include "application/generators/Generator.h"
#include "application/generators/scenarios/Scenario.h"
#include "application/generators/scenarios/Scenarious.h"
#include "engine/app/Runner.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace {

using Corvel::Application::Controller;

struct Outcome {
  int crashes = 0;
  bool finished = false;
  std::vector<std::string> causes;  // one per crash: "slot/figure" that laid it, or "none"
  std::vector<std::string> draws;   // one per figure laid: "slot/figure"
  // The field around the player: frames raced, frames with kCrowd bots within kNear of it, and
  // its place at two thirds of the track and at the line (0: never got there).
  int raced = 0, crowded = 0, placeAtTwoThirds = 0, placeAtLine = 0;
  bool ended = true;  // the race reached its results within the frames allowed
};

// The player is among the field when at least this many bots are within this distance of it.
constexpr int kCrowd = 3;
constexpr float kNear = 30.0f;

// Horizontal distance from (x, z) to the solid boxes of `o` and everything under it.
float Distance(const Engine::GameObject* o, float x, float z) {
  float best = 1e9f;
  if (!o->activeInHierarchy()) return best;
  std::vector<Engine::BoxCollider*> boxes;
  o->GetComponents(boxes);
  for (const Engine::BoxCollider* b : boxes) {
    if (b->isTrigger) continue;
    const glm::vec3 at = o->transform().TransformPoint(b->center);
    const glm::vec3 half = b->size * o->transform().lossyScale() * 0.5f;
    const float dx = std::max(std::abs(x - at.x) - std::max(half.x, half.z), 0.0f);
    const float dz = std::max(std::abs(z - at.z) - std::max(half.x, half.z), 0.0f);
    best = std::min(best, std::sqrt(dx * dx + dz * dz));
  }
  for (const Engine::GameObject* child : o->children())
    best = std::min(best, Distance(child, x, z));
  return best;
}

// The figure nearest the ball, when one is within reach of it: its node and its pool's name.
std::pair<const Corvel::Node*, std::string> Cause(Controller& c, const glm::vec3& ball) {
  std::pair<const Corvel::Node*, std::string> cause{nullptr, "none"};
  float best = 1.5f;
  for (Corvel::Pool* pool : c.elements.figure.Pools()) {
    for (Corvel::Node* n : pool->GetElements()) {
      if (!n->states.create || !n->gameObject()->activeInHierarchy()) continue;
      const float d = Distance(n->gameObject(), ball.x, ball.z);
      if (d < best) best = d, cause = {n, c.elements.figure.NameOf(pool)};
    }
  }
  return cause;
}

// The figure's name out of a "slot/figure" cause or draw.
std::string FigureOf(const std::string& item) {
  const size_t cut = item.find('/');
  return cut == std::string::npos ? item : item.substr(cut + 1);
}

// How far off its aim a person's finger lands, per unit it moves in a frame (HumanTouch::Wobble).
constexpr float kWobble = 1.5f;

// The hand of the human-like player: content/figures.json's person unless the command line says.
struct Hand {
  bool human = true;
  float reaction = -1.0f, fingerSpeed = -1.0f;
  float wobble = kWobble;
  bool wholeTrack = true;  // revive for free past the game's three revives
};

// The game lets a run revive three times; its fourth crash ends the race.
constexpr int kGameRevives = 3;

Outcome RaceOnce(int level, uint64_t seed, const Hand& want) {
  Bench::Game game(level - 1, seed);  // the saved level index counts from 0
  Controller* c = game.controller;
  Rollway::Autoplay& player = *game.player;
  if (want.human) {
    Rollway::HumanTouch::Settings hand = Bench::Game::PersonHand(seed, want.wobble);
    if (want.reaction >= 0.0f) hand.reaction = want.reaction;
    if (want.fingerSpeed > 0.0f) hand.fingerSpeed = want.fingerSpeed;
    player.PlayLikeAPerson(hand);
  }
  Outcome out;
  bool raced = false, alive = false;
  // Figures laid, credited to the scenario laying when they came out.
  Corvel::Application::Generators::Scenarious* scheduler = nullptr;
  for (Engine::GameObject* child : c->generator->gameObject()->children())
    if (auto* s = child->GetComponent<Corvel::Application::Generators::Scenarious>()) scheduler = s;
  std::map<const Corvel::Node*, bool> laid;
  std::map<const Corvel::Node*, std::string> laidBy;  // the slot that laid each figure last
  glm::vec3 last{0.0f};
  Engine::FrameHooks hooks;
  // A scenario hands over to the next right after laying its last figure, within the frame: the
  // one laying at the start of the frame is the one to credit.
  std::string laying;
  hooks.beforeFrame = [&](int64_t frame) {
    laying = scheduler && scheduler->scenario ? scheduler->scenario->name : "";
    player.BeforeFrame(frame);
  };
  hooks.quit = [&] {
    return raced && (c->state == Controller::State::FINISH || c->state == Controller::State::MENU);
  };
  hooks.afterFrame = [&](int64_t) {
    if (c->state == Controller::State::GAME) raced = true;
    if (want.wholeTrack && c->counter) {
      // Every revive past the game's three is offered, at the third one's price, and paid.
      c->counter->reviveTime = std::min(c->counter->reviveTime, kGameRevives - 1);
      c->counter->values.currency = std::max(c->counter->values.currency, 1000);
    }
    for (Corvel::Pool* pool : c->elements.figure.Pools())
      for (Corvel::Node* n : pool->GetElements()) {
        bool& was = laid[n];
        if (n->states.create && !was && raced && !laying.empty()) {
          out.draws.push_back(laying + "/" + c->elements.figure.NameOf(pool));
          laidBy[n] = laying;
        }
        was = n->states.create;
      }
    if (!raced || !c->character) return;
    const bool now = c->character->states.create && c->character->gameObject()->activeInHierarchy();
    if (now && c->state == Controller::State::GAME) {
      const glm::vec3 at = c->character->transform().position();
      int near = 0;
      for (Corvel::Node* n : c->elements.bot->GetElements())
        if (n->states.create && n->gameObject()->activeInHierarchy() &&
            glm::distance(n->gameObject()->transform().position(), at) <= kNear)
          ++near;
      ++out.raced;
      out.crowded += near >= kCrowd;
      // The place the game showed last: rankings come once a second.
      const float length = c->race ? float(c->race->GetTrackDistance()) : 1e9f;
      if (!out.placeAtTwoThirds && at.z >= length * 2.0f / 3.0f && c->character->position > 0 &&
          c->race->updateInv == 0)
        out.placeAtTwoThirds = c->character->position;
    }
    if (!out.placeAtLine && c->counter && c->counter->place > 0)
      out.placeAtLine = c->counter->place;
    if (now) {
      last = c->character->transform().position();
      if (c->race && last.z >= c->race->GetTrackDistance() && out.crashes <= kGameRevives)
        out.finished = true;
    } else if (alive) {
      ++out.crashes;
      const auto [node, figure] = Cause(*c, last);
      const auto slot = laidBy.find(node);
      out.causes.push_back(slot == laidBy.end() ? figure : slot->second + "/" + figure);
    }
    alive = now;
  };
  Engine::HeadlessDriver(60, 60 * 60 * 8).Run(game.scene, hooks);
  // Out of frames before the results: the race never ended (a ball held somewhere for good).
  out.ended = hooks.quit();
  return out;
}

// One race in a child process; its outcome comes back as one line of text.
std::string Encode(const Outcome& o) {
  std::string s = std::to_string(o.crashes) + " " + (o.finished ? "1" : "0") + " " +
                  std::to_string(o.raced) + " " + std::to_string(o.crowded) + " " +
                  std::to_string(o.placeAtTwoThirds) + " " + std::to_string(o.placeAtLine) + " " +
                  (o.ended ? "1" : "0");
  for (const std::string& c : o.causes) s += " " + c;
  s += " |";
  for (const std::string& d : o.draws) s += " " + d;
  return s + "\n";
}

Outcome Decode(const std::string& line) {
  Outcome o;
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = line.find_first_of(" \n", at);
    if (end != at)
      words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  constexpr size_t kNumbers = 7;
  if (words.size() < kNumbers) return o;
  o.crashes = std::atoi(words[0].c_str());
  o.finished = words[1] == "1";
  o.raced = std::atoi(words[2].c_str());
  o.crowded = std::atoi(words[3].c_str());
  o.placeAtTwoThirds = std::atoi(words[4].c_str());
  o.placeAtLine = std::atoi(words[5].c_str());
  o.ended = words[6] == "1";
  bool draws = false;
  for (size_t i = kNumbers; i < words.size(); ++i) {
    if (words[i] == "|")
      draws = true;
    else
      (draws ? o.draws : o.causes).push_back(words[i]);
  }
  return o;
}

struct Job {
  int level;
  uint64_t seed;
  pid_t pid = -1;
  int fd = -1;
  std::string text;
  bool failed = false;  // the race's process crashed or exited with an error
};

void Start(Job& job, const Hand& hand) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  job.pid = fork();
  if (job.pid == 0) {
    close(fds[0]);
    const std::string line = Encode(RaceOnce(job.level, job.seed, hand));
    if (write(fds[1], line.data(), line.size()) < 0) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  job.fd = fds[0];
}

void Finish(Job& job) {
  char buffer[1024];
  ssize_t n;
  while ((n = read(job.fd, buffer, sizeof buffer)) > 0) job.text.append(buffer, size_t(n));
  close(job.fd);
  int status = 0;
  waitpid(job.pid, &status, 0);
  job.failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  if (job.failed)
    std::fprintf(stderr, "level %d seed %llu: the race's process failed (status %d)\n", job.level,
                 static_cast<unsigned long long>(job.seed), status);
}

// A race that failed is left out of the tables; the run as a whole fails. So does a race that never
// ended (still running when its frames ran out): each is named.
int ReportFailed(const std::vector<Job>& all) {
  const auto failed = std::count_if(all.begin(), all.end(), [](const Job& j) { return j.failed; });
  long long unended = 0;
  for (const Job& job : all)
    if (!job.failed && !Decode(job.text).ended) {
      ++unended;
      std::fprintf(stderr, "level %d seed %llu: the race never ended\n", job.level,
                   static_cast<unsigned long long>(job.seed));
    }
  std::printf("\nraces that ended: %lld of %zu\n",
              static_cast<long long>(all.size()) - static_cast<long long>(failed) - unended,
              all.size());
  if (unended > 0) return 1;
  if (failed == 0) return 0;
  std::fprintf(stderr, "%lld of %zu races failed; the tables leave them out\n",
               static_cast<long long>(failed), all.size());
  return 1;
}

// Per level: the share of race time among the field, and the place at two thirds against the
// place at the line.
void PrintField(const std::vector<Job>& all, int from, int to) {
  std::printf(
      "\n| level | race time with %d+ bots within %.0f | place at 2/3 (mean) | place at the line "
      "(mean) | races whose place changed in the last third | places changed (mean) |\n"
      "|---|---|---|---|---|---|\n",
      kCrowd, double(kNear));
  int64_t allRaced = 0, allCrowded = 0;
  int allRaces = 0, allChanged = 0;
  for (int level = from; level <= to; ++level) {
    int64_t raced = 0, crowded = 0;
    int races = 0, changed = 0, moved = 0;
    double atTwoThirds = 0.0, atLine = 0.0;
    for (const Job& job : all) {
      if (job.level != level || job.failed) continue;
      const Outcome o = Decode(job.text);
      raced += o.raced, crowded += o.crowded;
      if (o.placeAtTwoThirds <= 0 || o.placeAtLine <= 0) continue;
      ++races;
      atTwoThirds += o.placeAtTwoThirds, atLine += o.placeAtLine;
      changed += o.placeAtTwoThirds != o.placeAtLine;
      moved += std::abs(o.placeAtTwoThirds - o.placeAtLine);
    }
    allRaced += raced, allCrowded += crowded, allRaces += races, allChanged += changed;
    const double n = std::max(1, races);
    std::printf("| %d | %.0f %% | %.1f | %.1f | %d of %d | %.1f |\n", level,
                100.0 * double(crowded) / double(std::max<int64_t>(1, raced)), atTwoThirds / n,
                atLine / n, changed, races, moved / n);
  }
  std::printf("| all | %.0f %% | | | %d of %d | |\n",
              100.0 * double(allCrowded) / double(std::max<int64_t>(1, allRaced)), allChanged,
              allRaces);
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 10, jobs = 6, from = 1, to = 16, first = 1;
  Hand hand;
  bool races = false, fieldOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (a == "--seeds")
      seeds = std::max(1, next());
    else if (a == "--jobs")
      jobs = std::clamp(next(), 1, 64);
    else if (a == "--first")
      first = std::max(1, next());
    else if (a == "--from")
      from = std::max(1, next());
    else if (a == "--to")
      to = std::max(1, next());
    else if (a == "--quick")
      hand.human = false;
    else if (a == "--game-revives")
      hand.wholeTrack = false;
    else if (a == "--races")
      races = true;
    else if (a == "--field")
      fieldOnly = true;
    else if (a == "--reaction")
      hand.reaction = float(std::atof(i + 1 < argc ? argv[++i] : "0"));
    else if (a == "--wobble")
      hand.wobble = float(std::atof(i + 1 < argc ? argv[++i] : "0"));
    else if (a == "--finger")
      hand.fingerSpeed = float(std::atof(i + 1 < argc ? argv[++i] : "0"));
    else {
      std::fprintf(stderr,
                   "usage: %s [--seeds N] [--first SEED] [--jobs N] [--from L] [--to L] [--quick] "
                   "[--reaction S] "
                   "[--finger PX] [--wobble SHARE] [--game-revives] [--races] [--field]\n",
                   argv[0]);
      return 2;
    }
  }
  std::vector<Job> all;
  for (int level = from; level <= to; ++level)
    for (int seed = first; seed < first + seeds; ++seed)
      all.push_back({level, uint64_t(seed), -1, -1, {}});
  // Keep at most `jobs` races running; collect them in order.
  size_t started = 0;
  for (size_t done = 0; done < all.size(); ++done) {
    while (started < all.size() && started < done + size_t(jobs)) Start(all[started++], hand);
    Finish(all[done]);
  }

  if (races)
    for (const Job& job : all)
      if (!job.failed)
        std::printf("race %d %llu %s", job.level, static_cast<unsigned long long>(job.seed),
                    job.text.c_str());

  std::printf("%s player, %d seeds a level (from seed %d), %s\n",
              hand.human ? "human-like" : "quick", seeds, first,
              hand.wholeTrack ? "crashes counted over the whole track (free revives past the third)"
                              : "races end at the fourth crash, as in the game");
  if (fieldOnly) {
    PrintField(all, from, to);
    return ReportFailed(all);
  }
  std::printf(
      "| level | crashes per race (± standard error) | as the game ends a race | races finished "
      "| figures that caused the crashes (share) |\n");
  std::printf("|---|---|---|---|---|\n");
  std::map<std::string, int> overall;
  for (int level = from; level <= to; ++level) {
    int crashes = 0, capped = 0, finished = 0, races = 0;
    double squares = 0.0;
    std::map<std::string, int> causes;
    for (const Job& job : all) {
      if (job.level != level || job.failed) continue;
      const Outcome o = Decode(job.text);
      ++races;
      crashes += o.crashes;
      squares += double(o.crashes) * o.crashes;
      capped += std::min(o.crashes, kGameRevives + 1);
      finished += o.finished;
      for (const std::string& c : o.causes) ++causes[FigureOf(c)], ++overall[FigureOf(c)];
    }
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& [name, n] : causes) ranked.push_back({-n, name});
    std::sort(ranked.begin(), ranked.end());
    std::string list;
    for (size_t k = 0; k < ranked.size() && k < 4; ++k) {
      char item[96];
      std::snprintf(item, sizeof item, "%s%s %.0f %%", k ? ", " : "", ranked[k].second.c_str(),
                    100.0 * -ranked[k].first / std::max(1, crashes));
      list += item;
    }
    const double n = std::max(1, races), mean = crashes / n;
    const double spread =
        races > 1 ? std::sqrt(std::max(0.0, (squares - n * mean * mean) / (n - 1) / n)) : 0.0;
    std::printf("| %d | %.2f ± %.2f | %.2f | %d of %d | %s |\n", level, mean, spread, capped / n,
                finished, races, list.c_str());
  }
  std::printf("\ncrashes by figure, all levels:");
  for (const auto& [name, n] : overall) std::printf(" %s %d", name.c_str(), n);
  std::printf("\n");

  // How the draws of each scenario slot spread over its figures, the most drawn one and its share,
  // and how many crashes its figures caused.
  std::map<std::string, std::map<std::string, int>> slots;
  std::map<std::string, int> slotCrashes;
  for (const Job& job : all) {
    if (job.failed) continue;
    const Outcome o = Decode(job.text);
    for (const std::string& d : o.draws) {
      const size_t cut = d.find('/');
      if (cut != std::string::npos) ++slots[d.substr(0, cut)][d.substr(cut + 1)];
    }
    for (const std::string& c : o.causes) {
      const size_t cut = c.find('/');
      if (cut != std::string::npos) ++slotCrashes[c.substr(0, cut)];
    }
  }
  std::printf(
      "\n| slot | figures laid | crashes by its figures | most drawn figure (share) |\n"
      "|---|---|---|---|\n");
  for (const auto& [slot, figures] : slots) {
    int total = 0, top = 0;
    std::string name;
    for (const auto& [figure, n] : figures) {
      total += n;
      if (n > top) top = n, name = figure;
    }
    std::printf("| %s | %d | %d | %s %.0f %%%s |\n", slot.c_str(), total, slotCrashes[slot],
                name.c_str(), 100.0 * top / std::max(1, total),
                2 * top > total ? " (over half)" : "");
  }
  PrintField(all, from, to);
  return ReportFailed(all);
}
