/*
 * Changes sit sorted at the front of a vector, so each lookup is a binary search, and Put and
 * PutUnder both build on it.
 */
#include "engine/prefs/PrefsChanges.h"

#include <algorithm>
#include <iterator>

namespace Engine {

size_t PrefsChanges::LowerBound(std::string_view key) const {
  const auto first = entries_.begin();
  const auto at = std::lower_bound(
      first, first + static_cast<std::ptrdiff_t>(used_), key,
      [](const Entry& entry, std::string_view wanted) { return entry.key < wanted; });
  return static_cast<size_t>(std::distance(first, at));
}

const PrefsChanges::Entry* PrefsChanges::Find(std::string_view key) const {
  // At used_ there may be a spare entry still holding an old key, so the bound is tested first.
  const size_t at = LowerBound(key);
  return at < used_ && entries_[at].key == key ? &entries_[at] : nullptr;
}

void PrefsChanges::Put(std::string_view key, int32_t value) {
  const size_t at = LowerBound(key);
  if (at < used_ && entries_[at].key == key) {
    entries_[at].value = value;
    return;
  }
  if (used_ == entries_.size()) entries_.emplace_back();
  // The spare entry past the ones in use moves into place (its string keeps its room).
  const auto first = entries_.begin();
  // With a and c in use, putting b turns c, spare into spare, c and fills index 1.
  std::rotate(first + static_cast<std::ptrdiff_t>(at), first + static_cast<std::ptrdiff_t>(used_),
              first + static_cast<std::ptrdiff_t>(used_) + 1);
  entries_[at].key.assign(key);
  entries_[at].value = value;
  ++used_;
}

void PrefsChanges::PutUnder(const PrefsChanges& older) {
  if (wipe_) return;
  // The older entries were put after that wipe, so they still follow it.
  wipe_ = older.wipe_;
  for (const Entry& entry : older) {
    // A key in both keeps its newer value.
    if (Find(entry.key) == nullptr) Put(entry.key, entry.value);
  }
}

}  // namespace Engine
