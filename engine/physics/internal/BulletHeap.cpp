#include "engine/physics/internal/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace Engine::PhysicsDetail {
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

// Every block starts with a header of this size that says where it came from; the caller's
// memory follows it, so it keeps the header's alignment.
constexpr size_t kHeader = 16;
constexpr size_t kAlign = 16;
// Block sizes (header included): 32, 64, ... 4096 bytes.
constexpr int kClasses = 8;
constexpr size_t kSmallest = 32;
constexpr size_t kLargest = kSmallest << (kClasses - 1);
// A fresh run of blocks takes at least this many bytes from the system.
constexpr size_t kSlab = 64 * 1024;
constexpr uint32_t kLarge = 0xFFFFFFFFu;

struct Header {
  uint32_t sizeClass;  // index into the lists, or kLarge
  uint32_t offset;     // large blocks: bytes from the system block's start to this header
  uint64_t unused;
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

// Never destroyed: the library may free blocks while static objects are torn down.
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

// Carves a new run of blocks of class `c` and puts them on its list (lock held).
bool Refill(Lists& lists, int c) {
  const size_t block = kSmallest << c;
  const size_t bytes = std::max(kSlab, block * 8);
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

void* AllocLarge(size_t size, size_t alignment) {
  alignment = std::max(alignment, kAlign);
  const size_t bytes = size + kHeader + alignment;
  auto* raw = static_cast<unsigned char*>(std::malloc(bytes));
  if (!raw) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw) + kHeader;
  const uintptr_t user = (start + alignment - 1) & ~(uintptr_t(alignment) - 1);
  auto* h = reinterpret_cast<Header*>(user - kHeader);
  h->sizeClass = kLarge;
  h->offset = static_cast<uint32_t>(reinterpret_cast<unsigned char*>(h) - raw);
  return reinterpret_cast<void*>(user);
}

void* Alloc(size_t size, int alignment) {
  const size_t need = size + kHeader;
  if (need > kLargest || static_cast<size_t>(alignment) > kAlign)
    return AllocLarge(size, static_cast<size_t>(alignment));
  const int c = ClassOf(need);
  Lists& lists = TheLists();
  FreeBlock* b;
  {
    std::lock_guard<std::mutex> lock(lists.mutex);
    if (!lists.free[c] && !Refill(lists, c)) return nullptr;
    b = lists.free[c];
    lists.free[c] = b->next;
    ++lists.inUse;
  }
  auto* h = reinterpret_cast<Header*>(b);
  h->sizeClass = static_cast<uint32_t>(c);
  h->offset = 0;
  return reinterpret_cast<unsigned char*>(h) + kHeader;
}

void Free(void* p) {
  if (!p) return;
  auto* h = reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kHeader);
  if (h->sizeClass == kLarge) {
    std::free(reinterpret_cast<unsigned char*>(h) - h->offset);
    return;
  }
  const auto c = static_cast<int>(h->sizeClass);
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  auto* b = reinterpret_cast<FreeBlock*>(h);
  b->next = lists.free[c];
  lists.free[c] = b;
  --lists.inUse;
}

// Runs before main, ahead of any world and of any block the library hands out.
const bool gInstalled = [] {
  if (kUseLists) btAlignedAllocSetCustomAligned(&Alloc, &Free);
  return kUseLists;
}();

}  // namespace

bool BulletHeap::Installed() { return gInstalled; }

size_t BulletHeap::BlocksInUse() {
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  return lists.inUse;
}

size_t BulletHeap::BytesReserved() {
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  return lists.reserved;
}

}  // namespace Engine::PhysicsDetail
