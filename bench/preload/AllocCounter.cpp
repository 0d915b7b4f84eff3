// Counts every heap allocation of a whole process: loaded with LD_PRELOAD into the real program
// (bench_program_stats does that), it replaces malloc, calloc, realloc and the aligned forms,
// hands each on to glibc's own, and when the process ends writes the count as one decimal line to
// the file named by ROLLWAY_ALLOC_COUNT (nothing when it is unset). Allocations of the C++
// runtime, SQLite, the physics library and every other library of the process are counted too.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// glibc's own allocator entry points.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

std::atomic<long> g_allocations{0};

void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

// Runs after the program's own destructors (a preloaded library is finalized last).
__attribute__((destructor)) void Report() {
  const char* path = std::getenv("ROLLWAY_ALLOC_COUNT");
  if (!path || !*path) return;
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%ld\n", g_allocations.load());
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (n > 0 && write(fd, line, static_cast<size_t>(n)) != n) {
    // Nothing to tell: the reader finds the file empty and says so.
  }
  close(fd);
}

}  // namespace

extern "C" {
void* malloc(size_t n) {
  Count();
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  Count();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  Count();
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  Count();
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
  Count();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  Count();
  void* p = __libc_memalign(alignment, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
