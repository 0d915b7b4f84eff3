/*
 * Makes pool elements ahead of play, from counts held in content. Parsing keeps each count beside
 * the reader it came from; warming then matches counts to the scene's pools by object name. Named
 * counts go first, because the figure default fills only figure pools left unnamed.
 */
#include "application/scene/PoolWarmUp.h"

#include "application/Controller.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {
namespace {
constexpr int32_t kMostElements = 4096;
}  // namespace

PoolWarmUp ParsePoolWarmUp(const ContentReader& doc) {
  PoolWarmUp w;
  const ContentReader pools = doc["pools"];
  for (const std::string& name : pools.Keys()) {
    w.pools.emplace_back(name, pools.Int(name, 0, kMostElements));
    // Stays index for index with pools, so WarmPools can fail at the entry of an unknown name.
    w.entries.push_back(pools[name]);
  }
  w.figures = doc.Int("figures", 0, kMostElements);
  return w;
}

PoolWarmUp LoadPoolWarmUp() { return ParsePoolWarmUp(ContentReader::Load("pools")); }

void WarmPools(Engine::Scene& scene, const Controller& c, const PoolWarmUp& warmUp) {
  std::vector<Pool*> pools;
  scene.ForEachObject([&](const Engine::GameObject& object) {
    if (auto* pool = object.GetComponent<Pool>()) pools.push_back(pool);
  });
  std::vector<bool> named(pools.size(), false);
  for (size_t i = 0; i < warmUp.pools.size(); ++i) {
    const auto& [name, count] = warmUp.pools[i];
    bool found = false;
    // No early exit: pools that share a name each get the count.
    for (size_t p = 0; p < pools.size(); ++p) {
      if (pools[p]->gameObject()->name() != name) continue;
      pools[p]->Warm(count);
      // Set even for a count of 0, which so overrides the figure default.
      named[p] = true;
      found = true;
    }
    if (!found) warmUp.entries[i].Fail("the game has no pool of that name");
  }
  for (Pool* pool : c.elements.figure.Pools()) {
    for (size_t p = 0; p < pools.size(); ++p)
      if (pools[p] == pool && !named[p]) pool->Warm(warmUp.figures);
  }
}

}  // namespace Corvel::Application::SceneData
