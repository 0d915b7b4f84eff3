/*
 * Serves small requests from one free list per power-of-two size and passes larger or more
 * strictly aligned ones to malloc. Alloc writes a header just before the caller's memory, and Free
 * and Size read it back to learn where the block came from. Refill cuts a fresh run into blocks
 * when a list is empty. The mutex guards the lists, the runs and the counters.
 */
#include "engine/core/BlockLists.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Engine {
namespace {

constexpr size_t kHeader = 16;
constexpr size_t kAlign = 16;
constexpr size_t kSmallest = 32;
constexpr uint32_t kLarge = 0xFFFFFFFFu;

// Its 16 bytes match kAlign, so the memory after a header is as aligned as the block itself.
struct Header {
  uint32_t sizeClass;  // index into the lists, or kLarge
  uint32_t offset;     // large blocks: bytes from the system block's start to this header
  uint64_t size;       // large blocks: the caller's bytes
};
static_assert(sizeof(Header) == kHeader);

Header* HeaderOf(void* p) {
  return reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kHeader);
}
const Header* HeaderOf(const void* p) {
  return reinterpret_cast<const Header*>(static_cast<const unsigned char*>(p) - kHeader);
}

}  // namespace

BlockLists::BlockLists(int classes, size_t runBytes, size_t runBlocks)
    : classes_(std::clamp(classes, 1, 16)), runBytes_(runBytes), runBlocks_(runBlocks) {}

BlockLists::~BlockLists() {
  // Large blocks are not in runs_; they go back to the system only through Free.
  for (unsigned char* run : runs_) std::free(run);
}

int BlockLists::ClassOf(size_t bytes) const {
  int c = 0;
  size_t size = kSmallest;
  while (size < bytes) size <<= 1, ++c;
  return c;
}

bool BlockLists::Refill(int c) {
  const size_t block = kSmallest << c;
  // The run is large enough for both minimums. Bytes at its end too few for a whole block stay
  // unused.
  const size_t bytes = std::max(runBytes_, block * runBlocks_);
  auto* run = static_cast<unsigned char*>(std::aligned_alloc(kAlign, bytes));
  if (!run) return false;
  try {
    runs_.push_back(run);
  } catch (...) {  // no room to remember the run: the system is out of memory
    std::free(run);
    return false;
  }
  reserved_ += bytes;
  for (size_t at = 0; at + block <= bytes; at += block) {
    auto* b = reinterpret_cast<FreeBlock*>(run + at);
    b->next = free_[c];
    free_[c] = b;
  }
  return true;
}

// Over-allocates, then rounds the address after the header up to the alignment. For a raw address
// ending in 0x1000 and alignment 64, the caller gets 0x1040, the header sits at 0x1030 and offset
// is 48, which leads Free back to the raw address.
void* BlockLists::AllocLarge(size_t size, size_t alignment) {
  size = (size + 7) & ~size_t{7};  // what Roundup promised
  alignment = std::max(alignment, kAlign);
  auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader + alignment));
  if (!raw) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw) + kHeader;
  const uintptr_t user = (start + alignment - 1) & ~(uintptr_t(alignment) - 1);
  auto* h = reinterpret_cast<Header*>(user - kHeader);
  h->sizeClass = kLarge;
  h->offset = static_cast<uint32_t>(reinterpret_cast<unsigned char*>(h) - raw);
  h->size = size;
  std::lock_guard<std::mutex> lock(mutex_);
  ++inUse_;
  return reinterpret_cast<void*>(user);
}

void* BlockLists::Alloc(size_t size, size_t alignment) {
  // The header counts towards the block: 20 bytes need 36 and take a 64-byte block. With 5 classes
  // the largest block is 512, so requests up to 496 bytes use the lists.
  const size_t need = size + kHeader;
  if (need > (kSmallest << (classes_ - 1)) || alignment > kAlign)
    return AllocLarge(size, alignment);
  const int c = ClassOf(need);
  FreeBlock* b;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!free_[c] && !Refill(c)) return nullptr;
    b = free_[c];
    free_[c] = b->next;
    ++inUse_;
  }
  // The block has left its list, so its header can be written without the lock.
  auto* h = reinterpret_cast<Header*>(b);
  h->sizeClass = static_cast<uint32_t>(c);
  h->offset = 0;
  h->size = 0;
  return reinterpret_cast<unsigned char*>(h) + kHeader;
}

void BlockLists::Free(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  if (h->sizeClass == kLarge) {
    std::free(reinterpret_cast<unsigned char*>(h) - h->offset);
    std::lock_guard<std::mutex> lock(mutex_);
    --inUse_;
    return;
  }
  // The class must be read before b->next is written, because the link overlays the header.
  const auto c = static_cast<size_t>(h->sizeClass);
  auto* b = reinterpret_cast<FreeBlock*>(h);
  std::lock_guard<std::mutex> lock(mutex_);
  b->next = free_[c];
  free_[c] = b;
  --inUse_;
}

size_t BlockLists::Size(const void* p) const {
  if (!p) return 0;
  const Header* h = HeaderOf(p);
  return h->sizeClass == kLarge ? h->size : (kSmallest << h->sizeClass) - kHeader;
}

// Must round the way Alloc does, so that it agrees with Size: 20 bytes give 64 - 16 = 48 on the
// lists.
size_t BlockLists::Roundup(size_t size) const {
  if (size + kHeader > (kSmallest << (classes_ - 1))) return (size + 7) & ~size_t{7};
  return (kSmallest << ClassOf(size + kHeader)) - kHeader;
}

size_t BlockLists::BlocksInUse() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inUse_;
}

size_t BlockLists::BytesReserved() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return reserved_;
}

}  // namespace Engine
