#pragma once
// Memory the tween layer reuses instead of asking the heap for each new tween: the blocks that hold
// a tween together with its shared count, and sequence timelines with the room their lists have
// grown. A game makes tweens every frame (a dodge, a coin's pop), so once the spares cover the most
// tweens alive at one time, making one allocates nothing.
//
// Spares are bounded: at most kMaxSpareBlocks blocks and kMaxSpareTimelines timelines are kept;
// anything given back beyond that goes back to the heap, so a burst of tweens does not hold its
// memory for the rest of the run. The storage is shared by every TweenManager and is meant for
// the thread that plays the tweens.
#include <cstddef>

namespace Engine {

class SequenceTimeline;
class Tween;

class TweenStorage {
 public:
  // The most a race at the highest levels holds at once (a pile-up of bots, each crash playing
  // its debris' tweens) is about 1400 tweens and 650 timelines.
  static constexpr size_t kMaxSpareBlocks = 2048;
  static constexpr size_t kMaxSpareTimelines = 1024;

  struct Counts {
    size_t blocks = 0;          // tween blocks held from the heap now, in use or spare
    size_t spareBlocks = 0;     // of those, kept for reuse
    size_t timelines = 0;       // timelines that exist now, in use or spare
    size_t spareTimelines = 0;  // of those, kept for reuse
  };
  static Counts Now();

  // A block of `size` bytes aligned for any tween; a block given back is handed out again. Only
  // one block size is kept (the one of a tween with its count); others come from the heap.
  static void* TakeBlock(size_t size);
  static void GiveBlock(void* block, size_t size);

  // An empty timeline for `owner`'s sequence, reused when one is spare.
  static SequenceTimeline* TakeTimeline(Tween& owner);
  // Empties `timeline` (its steps and callbacks let go, its lists keep their room) and keeps it.
  static void GiveTimeline(SequenceTimeline* timeline);
};

// Allocates the blocks of shared tweens from TweenStorage (std::allocate_shared).
template <typename T>
struct TweenBlockAllocator {
  using value_type = T;
  TweenBlockAllocator() = default;
  template <typename U>
  TweenBlockAllocator(const TweenBlockAllocator<U>&) {}  // NOLINT(google-explicit-constructor)

  T* allocate(size_t n) { return static_cast<T*>(TweenStorage::TakeBlock(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { TweenStorage::GiveBlock(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const TweenBlockAllocator<U>&) const {
    return true;
  }
};

}  // namespace Engine
