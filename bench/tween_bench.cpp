// Cost of one tween update with many live sequences, as a busy race scene has them: each
// sequence moves a float, nudges a position additively, waits, then moves the position, and
// loops forever so the set stays the same size while it is measured.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace {

struct Animated {
  float alpha = 0.0f;
  glm::vec3 position{0.0f};
};

void BM_TweenUpdateLiveSequences(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  Engine::TweenManager manager;
  std::vector<Animated> objects(count);
  for (size_t i = 0; i < count; ++i) {
    Animated* o = &objects[i];
    auto getAlpha = [o] { return o->alpha; };
    auto setAlpha = [o](float v) { o->alpha = v; };
    auto getPos = [o] { return o->position; };
    auto setPos = [o](glm::vec3 v) { o->position = v; };
    Engine::TweenPtr seq = manager.Sequence();
    seq->Append(manager.To(getAlpha, setAlpha, 1.0f, 0.3f))
        .Append(manager.By(getPos, setPos, {0.0f, 1.0f, 0.0f}, 0.2f))
        .AppendInterval(0.1f + 0.0001f * static_cast<float>(i % 100))
        .Append(manager.To(getPos, setPos, {2.0f, 0.0f, 1.0f}, 0.3f));
    seq->SetLoops(-1, Engine::LoopType::Yoyo).SetTarget(o);
  }
  manager.Update(0.0f);  // every sequence starts
  for (auto _ : state) {
    manager.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(objects.data());
  }
  state.counters["sequences"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_TweenUpdateLiveSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
