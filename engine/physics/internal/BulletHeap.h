#pragma once
// The simulation library's memory, kept by the physics layer: small blocks (broadphase proxies,
// tree nodes, collision objects and shapes, short arrays) come from lists of fixed-size blocks
// that are handed out again once freed, so a world that adds and removes objects every step
// stops asking the system allocator for memory once it has seen its busiest step. Larger
// blocks go to the system allocator. The blocks are never given back to the system.
//
// Installed before main, ahead of any world; sanitizer builds keep the library's own
// allocator, so they still see every block's life.
#include <cstddef>

namespace Engine::PhysicsDetail {

class BulletHeap {
 public:
  // Whether the kept lists serve the library's allocations (false in sanitizer builds).
  static bool Installed();
  // Blocks handed out (from the lists or the system) and not yet given back (for tests and tools).
  static size_t BlocksInUse();
  // Bytes taken from the system allocator for the lists so far.
  static size_t BytesReserved();
};

}  // namespace Engine::PhysicsDetail
