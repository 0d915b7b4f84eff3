#include "engine/tween/TweenStorage.h"

#include <new>
#include <vector>

#include "engine/tween/SequenceTimeline.h"

namespace Engine {
namespace {

constexpr size_t kTimelineRoom = 8;  // entries

struct Store {
  Store() {
    blocks.reserve(TweenStorage::kMaxSpareBlocks);
    timelines.reserve(TweenStorage::kMaxSpareTimelines);
  }
  size_t blockSize = 0;  // the size kept; 0 until the first block is asked for
  std::vector<void*> blocks;
  std::vector<SequenceTimeline*> timelines;
  size_t blocksHeld = 0;
  size_t timelinesHeld = 0;
};

// Never destroyed: a tween let go of by another static's destructor at exit still finds it.
Store& S() {
  static Store* store = new Store;
  return *store;
}

}  // namespace

TweenStorage::Counts TweenStorage::Now() {
  const Store& s = S();
  return {s.blocksHeld, s.blocks.size(), s.timelinesHeld, s.timelines.size()};
}

void* TweenStorage::TakeBlock(size_t size) {
  Store& s = S();
  if (s.blockSize == 0) s.blockSize = size;
  if (size == s.blockSize) {
    if (!s.blocks.empty()) {
      void* block = s.blocks.back();
      s.blocks.pop_back();
      return block;
    }
    ++s.blocksHeld;
  }
  return ::operator new(size);
}

void TweenStorage::GiveBlock(void* block, size_t size) {
  Store& s = S();
  if (size == s.blockSize && s.blocks.size() < kMaxSpareBlocks) {
    s.blocks.push_back(block);
    return;
  }
  if (size == s.blockSize) --s.blocksHeld;
  ::operator delete(block);
}

SequenceTimeline* TweenStorage::TakeTimeline(Tween& owner) {
  Store& s = S();
  if (s.timelines.empty()) {
    ++s.timelinesHeld;
    auto* timeline = new SequenceTimeline(owner);
    // Room for a usual sequence, so reusing this one for a longer sequence grows nothing.
    timeline->Reserve(kTimelineRoom);
    return timeline;
  }
  SequenceTimeline* timeline = s.timelines.back();
  s.timelines.pop_back();
  timeline->Adopt(owner);
  return timeline;
}

void TweenStorage::GiveTimeline(SequenceTimeline* timeline) {
  if (!timeline) return;
  // Emptying it may let go of the last hold on other tweens, which come back here meanwhile.
  timeline->Clear();
  Store& s = S();
  if (s.timelines.size() < kMaxSpareTimelines) {
    s.timelines.push_back(timeline);
    return;
  }
  --s.timelinesHeld;
  delete timeline;
}

}  // namespace Engine
