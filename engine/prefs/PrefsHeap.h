#pragma once
// SQLite's memory, kept by the preference store: every block SQLite asks for (statements, pages,
// its parser's scratch) comes from lists of fixed-size blocks that are handed out again once
// freed, so a save during play stops asking the system allocator for memory once the store has
// seen its busiest save. Blocks above the largest size go to the system allocator. The blocks
// are never given back to the system; what is kept is bounded by SQLite's own peak use (its page
// caches are bounded).
//
// Installed before main, ahead of SQLite's initialisation (SQLite takes its allocator only then).
// Safe from any thread: the background checkpoint uses SQLite too. Sanitizer builds keep SQLite's
// own allocator, so they still see every block's life.
#include <cstddef>

namespace Engine {

class PrefsHeap {
 public:
  // Whether the kept lists serve SQLite's allocations (false in sanitizer builds, or when SQLite
  // had already started when the lists were to be installed).
  static bool Installed();
  // Blocks handed out (from the lists or the system) and not yet given back.
  static size_t BlocksInUse();
  // Bytes taken from the system allocator for the lists so far.
  static size_t BytesReserved();
};

}  // namespace Engine
