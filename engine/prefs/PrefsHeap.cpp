#include "engine/prefs/PrefsHeap.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "engine/core/BlockLists.h"

namespace Engine {
namespace {

// Block sizes 32 bytes ... 128 KiB (header included), so a page cache's first bulk of pages still
// comes from a list; a fresh run of small blocks takes 16 KiB, larger blocks come one at a time.
// Never destroyed: SQLite may free blocks while static objects are torn down.
BlockLists& TheLists() {
  static BlockLists* lists = new BlockLists(13, 16 * 1024, 1);
  return *lists;
}

void* Malloc(int bytes) {
  if (bytes <= 0) return nullptr;
  return TheLists().Alloc(static_cast<size_t>(bytes), 8);
}

void Free(void* p) { TheLists().Free(p); }

int Size(void* p) { return static_cast<int>(TheLists().Size(p)); }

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
  return static_cast<int>(TheLists().Roundup(static_cast<size_t>(bytes)));
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

// Runs before main, ahead of SQLite's initialisation (the first connection opened starts it).
const bool gInstalled = [] {
  if (!BlockLists::kAllowed) return false;
  static const sqlite3_mem_methods methods = {&Malloc,  &Free, &Realloc,  &Size,
                                              &Roundup, &Init, &Shutdown, nullptr};
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}();

}  // namespace

bool PrefsHeap::Installed() { return gInstalled; }

size_t PrefsHeap::BlocksInUse() { return TheLists().BlocksInUse(); }

size_t PrefsHeap::BytesReserved() { return TheLists().BytesReserved(); }

}  // namespace Engine
