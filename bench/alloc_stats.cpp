// Heap allocations of the headless game: while it starts (the scene built and its first frame run)
// and per frame of a steady race. A steady frame is one played while the race is on, at least
// `warm-up` frames after the race began or resumed after a revive, and still on after it; the
// frames of the menu, a crash, the revive offer and the settling after it are counted apart.
// Every call of malloc, calloc, realloc and the aligned forms counts, so the physics library's own
// arrays are counted with the game's objects.
//   bench_alloc_stats [level] [warm-up frames] [steady frames] [--where] [--pools] [--seed N]
//   (defaults 12, 600, 1000; the built-in player plays seed 5)
// --where lists the call stacks that allocated during the steady frames, most frequent first.
// --pools lists every pool of the scene with the elements it was warmed to and has made by the
// end, the figures to set the warm-up counts in content/pools.json from.
#include <execinfo.h>
#include <link.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "application/Controller.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStorage.h"
#include "framework/Pool.h"

// glibc's own allocator entry points, which the counting replacements below hand on to.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

long g_allocations = 0;

// Call stacks of the allocations while `g_recording`: a fixed open-addressing table, so recording
// allocates nothing itself.
constexpr int kDepth = 14;
constexpr int kSkip = 2;  // Record and the malloc replacement
constexpr size_t kSites = 1 << 14;
struct Site {
  void* frames[kDepth] = {};
  int depth = 0;
  long count = 0;
};
Site g_sites[kSites];
bool g_recording = false;
bool g_inRecord = false;

void Record() {
  if (!g_recording || g_inRecord) return;
  g_inRecord = true;
  void* buffer[kDepth + kSkip];
  const int n = backtrace(buffer, kDepth + kSkip) - kSkip;
  void** frames = buffer + kSkip;
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < n; ++i)
    hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
  for (size_t probe = 0; probe < kSites; ++probe) {
    Site& s = g_sites[(hash + probe) & (kSites - 1)];
    if (s.count == 0) {
      std::memcpy(s.frames, frames, sizeof(void*) * static_cast<size_t>(std::max(n, 0)));
      s.depth = n;
    } else if (s.depth != n || std::memcmp(s.frames, frames, sizeof(void*) * n) != 0) {
      continue;
    }
    ++s.count;
    break;
  }
  g_inRecord = false;
}

uintptr_t g_loadBias = 0;

// Prints the recorded stacks, most frequent first, through addr2line on this program.
void PrintSites(long total) {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        g_loadBias = info->dlpi_addr;
        return 1;  // the program itself comes first
      },
      nullptr);
  std::vector<const Site*> sites;
  for (const Site& s : g_sites)
    if (s.count > 0) sites.push_back(&s);
  std::sort(sites.begin(), sites.end(),
            [](const Site* a, const Site* b) { return a->count > b->count; });
  for (const Site* s : sites) {
    std::printf("\n%ld allocations (%.1f %%):\n", s->count, 100.0 * s->count / total);
    // The child reads this program's file through this process's entry.
    std::string command = "addr2line -C -f -i -p -e /proc/" + std::to_string(getpid()) + "/exe";
    char address[32];
    for (int i = 0; i < s->depth; ++i) {
      // Return addresses point after the call: step back into it.
      std::snprintf(
          address, sizeof address, " 0x%lx",
          static_cast<unsigned long>(reinterpret_cast<uintptr_t>(s->frames[i]) - g_loadBias - 1));
      command += address;
    }
    std::fflush(stdout);
    if (std::system(command.c_str()) != 0) std::printf("  (addr2line failed)\n");
  }
}

}  // namespace

extern "C" {
void* malloc(size_t n) {
  ++g_allocations;
  Record();
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  ++g_allocations;
  Record();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  ++g_allocations;
  Record();
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  ++g_allocations;
  Record();
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
  ++g_allocations;
  Record();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  ++g_allocations;
  Record();
  *out = __libc_memalign(alignment, n);
  return *out ? 0 : 12;  // ENOMEM
}
void free(void* p) { __libc_free(p); }
}

int main(int argc, char** argv) {
  bool where = false, pools = false;
  uint64_t seed = 5;
  std::vector<const char*> numbers;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--where") == 0) {
      where = true;
    } else if (std::strcmp(argv[i], "--pools") == 0) {
      pools = true;
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      numbers.push_back(argv[i]);
    }
  }
  const int level = numbers.size() > 0 ? std::atoi(numbers[0]) : 12;
  const int64_t warmUp = numbers.size() > 1 ? std::atoll(numbers[1]) : 600;
  const int64_t wanted = numbers.size() > 2 ? std::atoll(numbers[2]) : 1000;
  if (warmUp < 0 || wanted < 1 || numbers.size() > 3) {
    std::fprintf(stderr,
                 "usage: bench_alloc_stats [level] [warm-up frames] [steady frames] [--where] "
                 "[--pools] [--seed N]\n");
    return 2;
  }
  if (where) {
    // The unwinder loads itself on first use; let it do so before anything is recorded.
    void* frames[4];
    g_inRecord = true;
    backtrace(frames, 4);
    g_inRecord = false;
  }

  using State = Corvel::Application::Controller::State;
  const long atStart = g_allocations;
  Bench::Game game(level, seed);
  Engine::Scene& scene = game.scene;
  Rollway::Autoplay& player = *game.player;
  int64_t frame = 0;
  size_t mostBlocks = 0, mostTimelines = 0;  // tween storage in use at once, after a frame
  auto step = [&] {
    player.BeforeFrame(frame++);
    scene.Frame(1.0 / 60.0);
    Engine::Clock::Advance(1.0 / 60.0);
    const Engine::TweenStorage::Counts c = Engine::TweenStorage::Now();
    mostBlocks = std::max(mostBlocks, c.blocks - c.spareBlocks);
    mostTimelines = std::max(mostTimelines, c.timelines - c.spareTimelines);
  };
  step();
  const long startUp = g_allocations - atStart;

  // Plays until `wanted` steady frames have been measured (or the run has gone on far too long:
  // a player that never races long enough).
  const int64_t giveUp = 200 * (warmUp + wanted) + 36000;
  int64_t racingFor = 0;  // frames since the race last began or resumed
  int64_t steady = 0, stretches = 0, firstSteady = -1, lastSteady = -1;
  long steadyTotal = 0, worst = 0, framesWithAny = 0;
  bool inStretch = false;
  while (steady < wanted && frame < giveUp) {
    if (game.Stalled(frame)) return 1;
    const bool racingBefore = game.controller->state == State::GAME;
    racingFor = racingBefore ? racingFor + 1 : 0;
    const bool counted = racingBefore && racingFor > warmUp;
    const long at = g_allocations;
    g_recording = where && counted;
    step();
    g_recording = false;
    const long n = g_allocations - at;
    // A frame that ended the race (a crash, the finish) is not a steady one.
    if (!counted || game.controller->state != State::GAME) {
      inStretch = false;
      continue;
    }
    if (!inStretch) ++stretches;
    inStretch = true;
    if (firstSteady < 0) firstSteady = frame - 1;
    lastSteady = frame - 1;
    ++steady;
    steadyTotal += n;
    worst = std::max(worst, n);
    framesWithAny += n > 0;
  }

  std::printf("start-up (scene built, first frame): %ld allocations\n", startUp);
  if (steady < wanted) {
    std::printf("level %d: only %lld steady race frames in %lld frames\n", level,
                static_cast<long long>(steady), static_cast<long long>(frame));
    if (steady == 0) return 1;
  }
  std::printf(
      "level %d, %lld steady race frames (racing for over %lld frames; frames %lld to %lld, %lld "
      "stretch%s): %ld allocations in all, %ld frames with any, at most %ld in one frame\n",
      level, static_cast<long long>(steady), static_cast<long long>(warmUp),
      static_cast<long long>(firstSteady), static_cast<long long>(lastSteady),
      static_cast<long long>(stretches), stretches == 1 ? "" : "es", steadyTotal, framesWithAny,
      worst);
  std::printf("allocations per steady race frame after warm-up: %.2f\n",
              static_cast<double>(steadyTotal) / static_cast<double>(steady));
  const Engine::TweenStorage::Counts tweens = Engine::TweenStorage::Now();
  std::printf(
      "tweens at the end: %zu playing, %zu blocks held (%zu spare), %zu timelines (%zu spare); "
      "at most %zu blocks and %zu timelines in use at once\n",
      scene.tweens().ActiveCount(), tweens.blocks, tweens.spareBlocks, tweens.timelines,
      tweens.spareTimelines, mostBlocks, mostTimelines);
  if (pools) {
    std::printf("pools (name: warmed to, made by the end, in use now):\n");
    scene.ForEachObject([](const Engine::GameObject& object) {
      if (const auto* pool = object.GetComponent<Corvel::Pool>())
        std::printf("  %s: %d, %d, %d\n", object.name().c_str(), pool->Warmed(),
                    pool->parameters.capacity, pool->parameters.count);
    });
  }
  if (where && steadyTotal > 0) PrintSites(steadyTotal);
  return 0;
}
