// Pool hand-out and release at race scale: the cost of Create then Destroy on a grown pool.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "framework/Node.h"
#include "framework/Pool.h"

namespace {

void BM_PoolCreateDestroy(benchmark::State& state) {
  Engine::Scene scene;
  auto* pool = scene.CreateObject("pool")->AddComponent<Corvel::Pool>(
      Engine::Prefab{"piece", [](Engine::Scene& s) {
                       auto* o = s.CreateObject("piece");
                       o->AddComponent<Corvel::Node>();
                       return o;
                     }});
  scene.Start();
  const int n = static_cast<int>(state.range(0));
  std::vector<Corvel::Node*> live(n);
  // One untimed round with all n nodes out at once grows the pool first, so the timed loop leaves
  // that growth out.
  for (int i = 0; i < n; ++i) live[i] = pool->Create();
  for (int i = 0; i < n; ++i) live[i]->Destroy(true);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) live[i] = pool->Create();
    // Releases run last-created first, and all n nodes go back before the next round asks for them
    // again.
    for (int i = n - 1; i >= 0; --i) live[i]->Destroy(true);
  }
  // One item is a Create with its Destroy: 1000 iterations at n = 64 count as 64000 items, so
  // rates compare across both sizes.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PoolCreateDestroy)->Arg(64)->Arg(512);

}  // namespace
