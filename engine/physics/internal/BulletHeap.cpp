#include "engine/physics/internal/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/BlockLists.h"

namespace Engine::PhysicsDetail {
namespace {

// Block sizes 32 ... 4096 bytes (header included); a fresh run takes at least 64 KiB.
// Never destroyed: the library may free blocks while static objects are torn down.
BlockLists& TheLists() {
  static BlockLists* lists = new BlockLists(8, 64 * 1024, 8);
  return *lists;
}

void* Alloc(size_t size, int alignment) {
  return TheLists().Alloc(size, static_cast<size_t>(alignment));
}

void Free(void* p) { TheLists().Free(p); }

// Runs before main, ahead of any world and of any block the library hands out.
const bool gInstalled = [] {
  if (BlockLists::kAllowed) btAlignedAllocSetCustomAligned(&Alloc, &Free);
  return BlockLists::kAllowed;
}();

}  // namespace

bool BulletHeap::Installed() { return gInstalled; }

size_t BulletHeap::BlocksInUse() { return TheLists().BlocksInUse(); }

size_t BulletHeap::BytesReserved() { return TheLists().BytesReserved(); }

}  // namespace Engine::PhysicsDetail
