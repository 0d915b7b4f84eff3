#include "engine/prefs/PrefsHeap.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseLists = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUseLists = false;
#else
constexpr bool kUseLists = true;
#endif
#else
constexpr bool kUseLists = true;
#endif

// Every block starts with a header of this size that says what it is; the caller's memory
// follows it, so it keeps the header's alignment (SQLite asks for 8).
constexpr size_t kHeader = 16;
constexpr size_t kAlign = 16;
// Block sizes (header included): 32, 64, ... 128 KiB, so a page cache's first bulk of pages
// still comes from a list.
constexpr int kClasses = 13;
constexpr size_t kSmallest = 32;
constexpr size_t kLargest = kSmallest << (kClasses - 1);
// A fresh run of small blocks takes this many bytes from the system; larger blocks come one
// at a time.
constexpr size_t kRun = 16 * 1024;
constexpr uint64_t kLarge = ~uint64_t{0};

struct Header {
  uint64_t sizeClass;  // index into the lists, or kLarge
  uint64_t size;       // large blocks: the caller's bytes
};
static_assert(sizeof(Header) == kHeader);

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
  size_t inUse = 0;
  size_t reserved = 0;
};

// Never destroyed: SQLite may free blocks while static objects are torn down.
Lists& TheLists() {
  static Lists* lists = new Lists();
  return *lists;
}

int ClassOf(size_t bytes) {
  int c = 0;
  size_t size = kSmallest;
  while (size < bytes) size <<= 1, ++c;
  return c;
}

Header* HeaderOf(void* p) {
  return reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kHeader);
}

// Carves a new run of blocks of class `c` and puts them on its list (lock held).
bool Refill(Lists& lists, int c) {
  const size_t block = kSmallest << c;
  const size_t bytes = std::max(kRun, block);
  auto* run = static_cast<unsigned char*>(std::aligned_alloc(kAlign, bytes));
  if (!run) return false;
  lists.reserved += bytes;
  for (size_t at = 0; at + block <= bytes; at += block) {
    auto* b = reinterpret_cast<FreeBlock*>(run + at);
    b->next = lists.free[c];
    lists.free[c] = b;
  }
  return true;
}

void* Malloc(int bytes) {
  if (bytes <= 0) return nullptr;
  const auto size = static_cast<size_t>(bytes);
  Lists& lists = TheLists();
  if (size + kHeader > kLargest) {
    auto* h = static_cast<Header*>(std::malloc(size + kHeader));
    if (!h) return nullptr;
    h->sizeClass = kLarge;
    h->size = size;
    std::lock_guard<std::mutex> lock(lists.mutex);
    ++lists.inUse;
    return reinterpret_cast<unsigned char*>(h) + kHeader;
  }
  const int c = ClassOf(size + kHeader);
  FreeBlock* b;
  {
    std::lock_guard<std::mutex> lock(lists.mutex);
    if (!lists.free[c] && !Refill(lists, c)) return nullptr;
    b = lists.free[c];
    lists.free[c] = b->next;
    ++lists.inUse;
  }
  auto* h = reinterpret_cast<Header*>(b);
  h->sizeClass = static_cast<uint64_t>(c);
  h->size = 0;
  return reinterpret_cast<unsigned char*>(h) + kHeader;
}

void Free(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  Lists& lists = TheLists();
  if (h->sizeClass == kLarge) {
    std::free(h);
    std::lock_guard<std::mutex> lock(lists.mutex);
    --lists.inUse;
    return;
  }
  const auto c = static_cast<size_t>(h->sizeClass);
  std::lock_guard<std::mutex> lock(lists.mutex);
  auto* b = reinterpret_cast<FreeBlock*>(h);
  b->next = lists.free[c];
  lists.free[c] = b;
  --lists.inUse;
}

// The caller's bytes in the block at `p`.
int Size(void* p) {
  if (!p) return 0;
  const Header* h = HeaderOf(p);
  const size_t size = h->sizeClass == kLarge ? h->size : (kSmallest << h->sizeClass) - kHeader;
  return static_cast<int>(size);
}

void* Realloc(void* p, int bytes) {
  if (!p) return Malloc(bytes);
  if (bytes <= 0) {
    Free(p);
    return nullptr;
  }
  const int had = Size(p);
  // A block that already holds the new size is kept as it is (SQLite shrinks rarely and little).
  if (bytes <= had) return p;
  void* grown = Malloc(bytes);
  if (!grown) return nullptr;  // SQLite keeps the old block on failure
  std::memcpy(grown, p, static_cast<size_t>(std::min(had, bytes)));
  Free(p);
  return grown;
}

// What a request of `bytes` really gets, so SQLite can use all of a block.
int Roundup(int bytes) {
  if (bytes <= 0) return bytes;
  const auto size = static_cast<size_t>(bytes);
  if (size + kHeader > kLargest) return static_cast<int>((size + 7) & ~size_t{7});
  return static_cast<int>((kSmallest << ClassOf(size + kHeader)) - kHeader);
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

// Runs before main, ahead of SQLite's initialisation (the first connection opened starts it).
const bool gInstalled = [] {
  if (!kUseLists) return false;
  static const sqlite3_mem_methods methods = {&Malloc,  &Free, &Realloc,  &Size,
                                              &Roundup, &Init, &Shutdown, nullptr};
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}();

}  // namespace

bool PrefsHeap::Installed() { return gInstalled; }

size_t PrefsHeap::BlocksInUse() {
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  return lists.inUse;
}

size_t PrefsHeap::BytesReserved() {
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  return lists.reserved;
}

}  // namespace Engine
