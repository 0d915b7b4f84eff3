// Trails: points follow the object in world space, expire after `time`, and never exceed the ring.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::TrailRenderer;

class TrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.AddSystem<Engine::RenderSystem>(scene);
    parent = scene.CreateObject("Parent");
    parent->transform().SetLocalPosition({100, 0, 0});
    ball = scene.CreateObject("Ball", parent);
    trail = ball->AddComponent<TrailRenderer>(16);
    trail->time = 0.5f;
    scene.Start();
  }
  // One frame after moving the ball forward by `step` along z.
  void Move(float step, double dt = 0.1) {
    const glm::vec3 p = ball->transform().localPosition();
    ball->transform().SetLocalPosition(p + glm::vec3(0, 0, step));
    scene.Frame(dt);
  }
  Engine::Scene scene;
  Engine::GameObject* parent = nullptr;
  Engine::GameObject* ball = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsWorldPositionsAndDropsExpiredPoints) {
  // Steps of 1/8 s keep every age exact.
  for (int i = 0; i < 4; ++i) Move(1.0f, 0.125);
  ASSERT_EQ(trail->pointCount(), 4u);
  EXPECT_EQ(trail->point(0).position, glm::vec3(100, 0, 1));  // world space, oldest first
  EXPECT_EQ(trail->point(3).position, glm::vec3(100, 0, 4));
  EXPECT_EQ(trail->age(0), 0.375f);
  for (int i = 0; i < 3; ++i) Move(1.0f, 0.125);
  // Only points at most 0.5 s old survive: z = 3 (age 0.5) to 7 (age 0).
  ASSERT_EQ(trail->pointCount(), 5u);
  EXPECT_EQ(trail->point(0).position.z, 3.0f);
  EXPECT_EQ(trail->age(0), 0.5f);
  const Engine::Bounds b = trail->bounds();
  EXPECT_NEAR(b.min.z, 3.0f - 0.1f, 1e-5);  // grown by half the start width
  EXPECT_NEAR(b.max.z, 7.0f + 0.1f, 1e-5);
}

TEST_F(TrailTest, RingNeverGrowsPastItsCapacity) {
  trail->time = 1000.0f;
  for (int i = 0; i < 100; ++i) Move(1.0f, 0.01);
  EXPECT_EQ(trail->pointCount(), trail->capacity());
  EXPECT_EQ(trail->point(0).position.z, 85.0f);  // the oldest kept is 16 from the end
  EXPECT_EQ(trail->point(15).position.z, 100.0f);
}

TEST_F(TrailTest, SkipsTinyMovesAndStopsRecordingWhenNotEmitting) {
  Move(1.0f);
  Move(0.05f);  // below minVertexDistance
  EXPECT_EQ(trail->pointCount(), 1u);
  trail->emitting = false;
  Move(1.0f);
  Move(1.0f);
  EXPECT_EQ(trail->pointCount(), 1u);
  for (int i = 0; i < 5; ++i) Move(1.0f);
  EXPECT_EQ(trail->pointCount(), 0u);  // the old point aged out anyway
  EXPECT_TRUE(trail->bounds().empty);
}

TEST_F(TrailTest, ClearAndDisableStopTheStreak) {
  Move(1.0f);
  Move(1.0f);
  trail->Clear();
  EXPECT_EQ(trail->pointCount(), 0u);
  trail->SetEnabled(false);
  Move(1.0f);
  EXPECT_EQ(trail->pointCount(), 0u);
  trail->SetEnabled(true);
  Move(1.0f);
  EXPECT_EQ(trail->pointCount(), 1u);
}

}  // namespace
