#pragma once
// Lists the scene keeps in creation order (of objects or of behaviours), grown one item at a time.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// Puts `item` after every item whose serial is no greater than `serial`. The newest item nearly
// always goes at the end, which costs one comparison; an older one (a pooled object woken again,
// a component added to an old object) is placed by binary search.
template <typename T, typename SerialOf>
void InsertBySerial(std::vector<T*>& items, T* item, size_t serial, SerialOf serialOf) {
  if (items.empty() || serialOf(*items.back()) <= serial) {
    items.push_back(item);
    return;
  }
  auto at = std::upper_bound(items.begin(), items.end(), serial,
                             [&](size_t s, const T* other) { return s < serialOf(*other); });
  items.insert(at, item);
}

}  // namespace Engine
