#pragma once
// Memory for a library that allocates and frees small blocks all the time: lists of fixed-size
// blocks (32 bytes, doubling up to a largest size) that are handed out again once freed, so a
// program stops asking the system allocator for memory once it has seen its busiest moment.
// Blocks above the largest size come from the system allocator one at a time. The lists are
// given back to the system only when the lists go; what they keep is bounded by the library's
// own peak use.
//
// Every block starts with a 16-byte header that says where it came from; the caller's memory
// follows it. Safe from any thread. The physics library's and the preference store's memory are
// kept this way (each with its own lists).
#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Engine {

class BlockLists {
 public:
  // Whether this build may serve a library from kept lists. Sanitizer builds keep the library's
  // own allocator, so they still see every block's life.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kAllowed = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  static constexpr bool kAllowed = false;
#else
  static constexpr bool kAllowed = true;
#endif
#else
  static constexpr bool kAllowed = true;
#endif

  // `classes` sizes from 32 bytes (at most 16 of them); a fresh run of one size takes at least
  // `runBytes` from the system and at least `runBlocks` blocks.
  BlockLists(int classes, size_t runBytes, size_t runBlocks);
  // Gives its runs back to the system; no block taken from the lists may be used after this.
  ~BlockLists();
  BlockLists(const BlockLists&) = delete;
  BlockLists& operator=(const BlockLists&) = delete;

  // A block of at least `size` bytes aligned to `alignment` (a power of two); nullptr when the
  // system has no memory left.
  void* Alloc(size_t size, size_t alignment = 16);
  void Free(void* p);
  // The caller's usable bytes in the block at `p` (0 for nullptr).
  size_t Size(const void* p) const;
  // What a request of `size` bytes really gets.
  size_t Roundup(size_t size) const;

  // Blocks handed out (from the lists or the system) and not yet given back.
  size_t BlocksInUse() const;
  // Bytes taken from the system allocator for the lists so far.
  size_t BytesReserved() const;

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  int ClassOf(size_t bytes) const;
  bool Refill(int c);  // lock held
  void* AllocLarge(size_t size, size_t alignment);

  int classes_;
  size_t runBytes_;
  size_t runBlocks_;
  mutable std::mutex mutex_;
  std::array<FreeBlock*, 16> free_{};
  std::vector<unsigned char*> runs_;
  size_t inUse_ = 0;
  size_t reserved_ = 0;
};

}  // namespace Engine
