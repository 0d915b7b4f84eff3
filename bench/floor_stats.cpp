// The whole frame against its floor, the physics library's own step with the same bodies, over a
// level-12 race: where the race starts (its first 10 s), in its middle and near its end (its last
// 10 s before the finish). In each stretch, at every 60th race frame, the game is played there
// afresh (runs are reproducible), the next 30 frames are timed, and then the physics library
// steps the world alone, as it stands, as many times as those frames stepped it (nothing else
// runs: no scene, no sync, no events). Prints per stretch the frame's cost, the floor's per frame,
// and their ratio (medians over the samples of all rounds and seeds).
//   bench_floor_stats [rounds] [--seeds 1,2,3]     (default 3 rounds, seeds 1, 2, 3)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/core/Clock.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using State = Corvel::Application::Controller::State;
constexpr int kSampled = 30;   // frames timed at each sample
constexpr int kEvery = 60;     // race frames between samples
constexpr int kStretch = 600;  // race frames of a stretch

// One frame of the benchmark game, as the headless driver runs it.
void Step(Bench::Game& game, int64_t& frame) {
  game.player->BeforeFrame(frame++);
  game.scene.Frame(1.0 / 60.0);
  Engine::Clock::Advance(1.0 / 60.0);
}

// The frames of the first race that are played racing (revive pauses left out).
std::vector<int64_t> RaceFrames(uint64_t seed) {
  Bench::Game game(12, seed);
  std::vector<int64_t> race;
  int64_t frame = 0;
  while (frame < 60 * 600) {
    const State before = game.controller->state;
    Step(game, frame);
    if (before == State::GAME && game.controller->state == State::GAME) race.push_back(frame);
    const State now = game.controller->state;
    if (!race.empty() && (now == State::FINISH || now == State::MENU)) break;
    if (game.Stalled(frame)) return {};
  }
  return race;
}

struct Sample {
  double frame = 0;  // seconds a game frame
  double floor = 0;  // seconds of the physics library's own steps a frame
};

Sample Measure(uint64_t seed, int64_t at) {
  Bench::Game game(12, seed);
  int64_t frame = 0;
  while (frame < at) Step(game, frame);
  auto* physics = game.scene.GetSystem<Engine::PhysicsWorld>();
  const uint64_t steps = physics->stepCount();
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kSampled; ++i) Step(game, frame);
  auto t1 = std::chrono::steady_clock::now();
  const int stepped = static_cast<int>(physics->stepCount() - steps);
  physics->StepAlone(game.scene.time().fixedDeltaTime, stepped);
  auto t2 = std::chrono::steady_clock::now();
  Sample s;
  s.frame = std::chrono::duration<double>(t1 - t0).count() / kSampled;
  s.floor = std::chrono::duration<double>(t2 - t1).count() / kSampled;
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  std::vector<uint64_t> seeds = {1, 2, 3};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc) {
      seeds.clear();
      for (const char* p = argv[++i]; *p;) {
        char* end = nullptr;
        seeds.push_back(std::strtoull(p, &end, 10));
        if (end == p) return 2;
        p = *end == ',' ? end + 1 : end;
      }
    } else {
      rounds = std::atoi(argv[i]);
    }
  }
  if (rounds < 1 || seeds.empty()) {
    std::fprintf(stderr, "usage: bench_floor_stats [rounds] [--seeds 1,2,3]\n");
    return 2;
  }
  const char* names[] = {"start", "middle", "late"};
  std::vector<double> frames[3], floors[3], ratios[3];
  for (uint64_t seed : seeds) {
    const std::vector<int64_t> race = RaceFrames(seed);
    if (race.size() < 3 * kStretch) {
      std::fprintf(stderr, "seed %llu: the first race is too short (%zu frames) or stalled\n",
                   static_cast<unsigned long long>(seed), race.size());
      return 1;
    }
    const size_t firsts[] = {0, race.size() / 2 - kStretch / 2, race.size() - kStretch};
    std::printf("seed %llu: race of %zu frames from frame %lld\n",
                static_cast<unsigned long long>(seed), race.size(),
                static_cast<long long>(race.front()));
    for (int r = 0; r < rounds; ++r)
      for (int part = 0; part < 3; ++part)
        for (int k = 0; k + kSampled <= kStretch; k += kEvery) {
          const Sample s = Measure(seed, race[firsts[part] + k]);
          frames[part].push_back(s.frame);
          floors[part].push_back(s.floor);
          ratios[part].push_back(s.frame / s.floor);
        }
  }
  for (int part = 0; part < 3; ++part)
    std::printf("%-6s frame %6.1f us, physics alone %6.1f us a frame: %.2fx (samples %.2f-%.2f)\n",
                names[part], Median(frames[part]) * 1e6, Median(floors[part]) * 1e6,
                Median(frames[part]) / Median(floors[part]),
                *std::min_element(ratios[part].begin(), ratios[part].end()),
                *std::max_element(ratios[part].begin(), ratios[part].end()));
  return 0;
}
