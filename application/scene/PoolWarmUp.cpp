/*
 * Gathers the scene's pools into one list with a parallel list of counts, where -1 means that
 * nothing was asked for. Named counts are filled in first, then the shared figures count goes to
 * the figure pools still at -1. The total is compared with kMostInAll before the last loop warms
 * anything.
 */
#include "application/scene/PoolWarmUp.h"

#include "application/Controller.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {
void WarmPools(Engine::Scene& scene, const Controller& c, const PoolWarmUp& warmUp) {
  std::vector<Pool*> pools;
  scene.ForEachObject([&](const Engine::GameObject& object) {
    if (auto* pool = object.GetComponent<Pool>()) pools.push_back(pool);
  });
  // Every count is checked before any pool is warmed.
  std::vector<int32_t> counts(pools.size(), -1);
  // Summed in 64 bits, since many 32-bit counts together could overflow an int32_t before the
  // limit is tested.
  int64_t total = 0;
  for (size_t i = 0; i < warmUp.pools.size(); ++i) {
    const auto& [name, count] = warmUp.pools[i];
    bool found = false;
    for (size_t p = 0; p < pools.size(); ++p) {
      if (pools[p]->gameObject()->name() != name) continue;
      // There is no break: pools that share a name each get the count, so a count of 10 for two
      // such pools adds 20 to the total.
      counts[p] = count;
      total += count;
      found = true;
    }
    if (!found) warmUp.entries[i].Fail("the game has no pool of that name");
  }
  for (Pool* pool : c.elements.figure.Pools()) {
    for (size_t p = 0; p < pools.size(); ++p) {
      // A named count of 0 passes as already set, so naming a figure pool with 0 keeps it out of
      // the shared count.
      if (pools[p] != pool || counts[p] >= 0) continue;
      counts[p] = warmUp.figures;
      total += warmUp.figures;
    }
  }
  if (total > kMostInAll && warmUp.figuresEntry)
    warmUp.figuresEntry->Fail(PoolsPastTheLimit(total) +
                              " (the figures count serves every figure pool "
                              "not named in \"pools\")");
  for (size_t p = 0; p < pools.size(); ++p)
    if (counts[p] >= 0) pools[p]->Warm(counts[p]);
}

}  // namespace Corvel::Application::SceneData
