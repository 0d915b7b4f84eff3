// A drawn frame between two game frames: on a display faster than the game the ball is drawn
// part of the way between its last two places, so no drawn frame repeats the one before.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FrameBlend.h"
#include "engine/app/Runner.h"
#include "engine/app/StepClock.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

// Rolls forward one unit and turns a little every game frame.
class Roll : public Behaviour {
 public:
  void Tick() override {
    Transform& t = gameObject()->transform();
    t.SetLocalPosition(t.localPosition() + glm::vec3(0.0f, 0.0f, 1.0f));
    t.SetLocalEulerAngles(t.localEulerAngles() + glm::vec3(6.0f, 0.0f, 0.0f));
  }
};

TEST(FrameBlendTest, AFasterDisplayDrawsTheBallBetweenItsLastTwoPlacesAndNeverTwiceInOnePlace) {
  Scene scene;
  scene.AddSystem<RenderSystem>(scene);
  scene.CreateObject("Camera")->AddComponent<Camera>();
  GameObject* ball = scene.CreateObject("Ball");
  ball->AddComponent<MeshRenderer>();
  ball->AddComponent<Roll>();
  GameObject* still = scene.CreateObject("Still");
  still->AddComponent<MeshRenderer>();
  still->transform().SetLocalPosition({3.0f, 0.0f, 7.0f});

  FrameHooks hooks;
  FrameLoop loop(scene, hooks, -1);
  StepClock clock(scene.time().frameStep(), scene.time().mostFramesPerDraw);
  FrameBlend blend;
  float before = 0.0f, after = 0.0f, lastDrawn = -1.0f;
  int draws = 0, blended = 0;
  for (int display = 0; display < 120; ++display) {  // a second at 120 Hz
    const int owed = clock.Advance(1.0 / 120.0);
    for (int i = 0; i < owed; ++i) {
      if (i == owed - 1) {
        blend.Remember(scene);
        before = ball->transform().position().z;
      }
      ASSERT_TRUE(loop.Step());
      after = ball->transform().position().z;
    }
    if (loop.frames() < 2) continue;
    blend.Show(scene, clock.alpha());
    const FrameBlend::Pose drawn = blend.Of(ball->transform());
    ++draws;
    EXPECT_GE(drawn.position.z, before) << "display frame " << display;
    EXPECT_LE(drawn.position.z, after) << "display frame " << display;
    EXPECT_GT(drawn.position.z, lastDrawn) << "display frame " << display << " repeats the last";
    if (drawn.position.z > before && drawn.position.z < after) ++blended;
    lastDrawn = drawn.position.z;
    // What did not move is drawn exactly where it is.
    EXPECT_EQ(blend.Of(still->transform()).matrix, still->transform().localToWorld());
  }
  EXPECT_GT(draws, 100);
  EXPECT_GT(blended, draws / 3) << "half the drawn frames lie strictly between two game frames";
  EXPECT_EQ(loop.frames(), 60);
}

TEST(FrameBlendTest, AJumpOrAnObjectJustShownIsDrawnWhereItIs) {
  Scene scene;
  scene.AddSystem<RenderSystem>(scene);
  GameObject* ball = scene.CreateObject("Ball");
  ball->AddComponent<MeshRenderer>();
  GameObject* placed = scene.CreateObject("Placed");
  placed->AddComponent<MeshRenderer>();
  placed->SetActive(false);
  scene.Start();
  FrameBlend blend;
  blend.Remember(scene);
  ball->transform().SetLocalPosition({0.0f, 0.0f, -50.0f});  // a revive swings it back
  placed->SetActive(true);
  placed->transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
  blend.Show(scene, 0.5);
  EXPECT_EQ(blend.Of(ball->transform()).position, glm::vec3(0.0f, 0.0f, -50.0f));
  EXPECT_EQ(blend.Of(placed->transform()).position, glm::vec3(1.0f, 0.0f, 2.0f));
}

}  // namespace
}  // namespace Engine
