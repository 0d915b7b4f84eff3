// Scene render settings: global shader floats and the linear fog ramp.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

namespace {

TEST(RenderSettingsTest, EachSceneHasItsOwnGlobals) {
  Engine::Scene a, b;
  a.AddSystem<Engine::RenderSystem>(a);
  b.AddSystem<Engine::RenderSystem>(b);
  Engine::RenderSystem::Of(a)->settings().SetGlobalFloat("_Curvature_y", -2.0f);
  EXPECT_EQ(Engine::RenderSystem::Of(a)->settings().GetGlobalFloat("_Curvature_y"), -2.0f);
  // A value set in one scene must not leak into another; the unset name falls back to the caller's
  // default.
  EXPECT_FALSE(Engine::RenderSystem::Of(b)->settings().HasGlobalFloat("_Curvature_y"));
  EXPECT_EQ(Engine::RenderSystem::Of(b)->settings().GetGlobalFloat("_Curvature_y", 7.0f), 7.0f);
}

TEST(RenderSettingsTest, FogRampsLinearlyBetweenStartAndEnd) {
  Engine::RenderSettings s;
  s.fogStart = 10.0f;
  s.fogEnd = 30.0f;
  EXPECT_EQ(s.FogFactor(20.0f), 0.0f) << "fog off";
  s.fog = true;
  // Halfway is (20 - 10) / (30 - 10) = 0.5, and distances outside the range are held at 0 and 1.
  const std::pair<float, float> cases[] = {{0, 0}, {10, 0}, {20, 0.5f}, {30, 1}, {100, 1}};
  for (auto [d, f] : cases) EXPECT_FLOAT_EQ(s.FogFactor(d), f) << d;
  // A ramp of zero length can't be divided by its length, so it becomes a step: 0 before the start
  // distance and 1 from it onwards.
  s.fogEnd = s.fogStart;  // a wall at the start distance
  EXPECT_EQ(s.FogFactor(9.0f), 0.0f);
  EXPECT_EQ(s.FogFactor(10.0f), 1.0f);
}

}  // namespace
