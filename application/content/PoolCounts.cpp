/*
 * Reads the warm-up counts and refuses named counts that are too many together.
 */
#include "application/content/PoolCounts.h"

namespace Corvel::Application::SceneData {

std::string PoolsPastTheLimit(int64_t total) {
  return "the counts make " + std::to_string(total) + " elements in all, more than the " +
         std::to_string(kMostInAll) + " that fit a player's memory";
}

PoolWarmUp ParsePoolWarmUp(const ContentReader& doc) {
  PoolWarmUp w;
  const ContentReader pools = doc["pools"];
  // 64 bits wide, so that summing many counts cannot overflow before the limit is tested.
  int64_t total = 0;
  for (const std::string& name : pools.Keys()) {
    w.pools.emplace_back(name, pools.Int(name, 0, kMostElements));
    // Pushed in step with w.pools: entries[i] is where pools[i] was read.
    w.entries.push_back(pools[name]);
    total += w.pools.back().second;
  }
  // Eight pools of 1024 just pass, a ninth fails.
  if (total > kMostInAll) pools.Fail(PoolsPastTheLimit(total));
  w.figures = doc.Int("figures", 0, kMostElements);
  w.figuresEntry = doc["figures"];
  return w;
}

PoolWarmUp LoadPoolWarmUp() { return ParsePoolWarmUp(ContentReader::Load("pools")); }

}  // namespace Corvel::Application::SceneData
