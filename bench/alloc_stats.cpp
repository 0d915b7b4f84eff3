// Heap allocations of the headless game: while it starts (the scene built and its first frame run)
// and per frame of a steady race, after a warm-up that plays the menu, the start and the first
// seconds of the race. Every call of malloc, calloc, realloc and the aligned forms counts, so the
// physics library's own arrays are counted with the game's objects.
//   bench_alloc_stats [level] [warm-up frames] [measured frames]   (default 12, 600, 1000)
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "BenchGame.h"
#include "application/Controller.h"
#include "engine/app/Runner.h"
#include "engine/core/Clock.h"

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
}  // namespace

extern "C" {
void* malloc(size_t n) {
  ++g_allocations;
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  ++g_allocations;
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  ++g_allocations;
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  ++g_allocations;
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
  ++g_allocations;
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  ++g_allocations;
  *out = __libc_memalign(alignment, n);
  return *out ? 0 : 12;  // ENOMEM
}
void free(void* p) { __libc_free(p); }
}

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 12;
  const int64_t warmUp = argc > 2 ? std::atoll(argv[2]) : 600;
  const int64_t measured = argc > 3 ? std::atoll(argv[3]) : 1000;
  if (warmUp < 1 || measured < 1) {
    std::fprintf(stderr, "usage: bench_alloc_stats [level] [warm-up frames] [measured frames]\n");
    return 2;
  }

  const long atStart = g_allocations;
  Bench::Game game(level, 5);
  Engine::Scene& scene = game.scene;
  Rollway::Autoplay& player = *game.player;
  int64_t frame = 0;
  auto step = [&] {
    player.BeforeFrame(frame++);
    scene.Frame(1.0 / 60.0);
    Engine::Clock::Advance(1.0 / 60.0);
  };
  step();
  const long startUp = g_allocations - atStart;
  while (frame < warmUp) step();

  long worst = 0, framesWithAny = 0;
  const long before = g_allocations;
  for (int64_t i = 0; i < measured; ++i) {
    const long at = g_allocations;
    step();
    const long n = g_allocations - at;
    worst = n > worst ? n : worst;
    framesWithAny += n > 0;
  }
  const long total = g_allocations - before;
  const bool racing = game.controller->state == Corvel::Application::Controller::State::GAME;
  std::printf("start-up (scene built, first frame): %ld allocations\n", startUp);
  std::printf(
      "level %d, frames %lld to %lld (%s at the end): %.2f allocations per frame, "
      "%ld in all, %ld frames with any, at most %ld in one frame\n",
      level, static_cast<long long>(warmUp), static_cast<long long>(warmUp) + measured,
      racing ? "racing" : "not racing", static_cast<double>(total) / measured, total, framesWithAny,
      worst);
  return 0;
}
