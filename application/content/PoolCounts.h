#pragma once
// How many elements each pool makes while the scene is built, so a race does not make them in the
// middle of a frame. Read from content/pools.json:
//   { "pools": { "dust": 160, "figure.firegure31": 5 }, "figures": 2 }
// "pools" names pools by their object's name; "figures" is the count of every obstacle figure pool
// not named there (figures come and go with content/figures.json). The counts are the most a
// long race at the highest levels needs at once, with a margin; a pool still grows past its
// count if a race needs more. Each count is at most kMostElements, and all of them together (a
// figures count once for every figure pool it serves) at most kMostInAll, so the warm-up fits
// the memory of a player's machine whatever the file says (about 100 MB at the limit).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "application/content/Content.h"

namespace Corvel::Application::SceneData {

constexpr int32_t kMostElements = 1024;
constexpr int32_t kMostInAll = 8192;

struct PoolWarmUp {
  std::vector<std::pair<std::string, int32_t>> pools;  // in file order
  int32_t figures = 0;
  // Where "pools" was read, to name a count whose pool does not exist.
  std::vector<ContentReader> entries;
  // Where "figures" was read, to name a total past the limit.
  std::optional<ContentReader> figuresEntry;
};

// Throws ContentError on a bad file (a count that is not a whole number from 0 to kMostElements,
// the named counts past kMostInAll together).
PoolWarmUp ParsePoolWarmUp(const ContentReader& doc);
PoolWarmUp LoadPoolWarmUp();

// What a count past kMostInAll says.
std::string PoolsPastTheLimit(int64_t total);

}  // namespace Corvel::Application::SceneData
