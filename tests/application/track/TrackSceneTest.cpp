// The track in the whole game scene: the road behind the menu, the press on the play area that
// starts the race, and steering through the engine's pointer events.
#include <gtest/gtest.h>

#include "application/Control.h"
#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Curvature.h"
#include "application/entities/Character.h"
#include "application/generators/Generator.h"
#include "application/scene/GameScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/Pool.h"
#include "tests/application/GameFixture.h"

namespace Corvel::Application::Testing {
namespace {

class TrackSceneTest : public GameFixture {
 protected:
  TrackSceneTest() : GameFixture(5) {}
  void SetUp() override {
    GameFixture::SetUp();
    controller = SceneData::BuildGameScene(scene);
    scene.Start();
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60.0);
  }
  void Input(Engine::PointerEvent::Type type, float x, float y) {
    scene.input().Push({type, {x, y}});
    Frames(1);
  }
  Engine::Scene scene;
  Controller* controller = nullptr;
};

TEST_F(TrackSceneTest, TheMenuShowsTheRoadAndTheBendAndAPressStartsTheRace) {
  ASSERT_EQ(controller->state, Controller::State::MENU);
  EXPECT_EQ(controller->elements.plane.current->Count(), 25);
  const glm::vec3 start = controller->character->transform().position();
  EXPECT_EQ(start.x, 0.0f);
  EXPECT_NEAR(start.y, 0.5f, 0.01f);  // resting on the road
  EXPECT_EQ(start.z, 10.0f);
  const Engine::RenderSettings& s = Engine::RenderSystem::Of(scene)->settings();
  EXPECT_TRUE(s.HasGlobalFloat(Curvature::kParameterX));
  EXPECT_TRUE(s.HasGlobalFloat(Curvature::kParameterY));

  const int32_t flies = controller->counter->values.fly;
  const float w = static_cast<float>(scene.screenWidth);
  Input(Engine::PointerEvent::Type::Press, w * 0.5f, 500.0f);
  EXPECT_EQ(controller->state, Controller::State::GAME);
  Input(Engine::PointerEvent::Type::Release, w * 0.5f, 500.0f);
  EXPECT_EQ(controller->counter->values.fly, flies);  // the start tap is no swipe

  // Steer: a drag of 2 units' worth of pixels to the right, through the event system (the
  // scale counts canvas units).
  Control* control = controller->control;
  const float canvasScale = Engine::Canvas::ScaleFactorFor(
      {w, static_cast<float>(scene.screenHeight)}, {750.0f, 1334.0f});
  const float px = 2.0f * control->scale * canvasScale;
  Input(Engine::PointerEvent::Type::Press, w * 0.5f, 500.0f);
  Input(Engine::PointerEvent::Type::Drag, w * 0.5f + 20.0f, 500.0f);
  const float anchorX = controller->character->transform().position().x;
  Input(Engine::PointerEvent::Type::Drag, w * 0.5f + 20.0f + px, 500.0f);
  Frames(static_cast<int>(control->factor) + 2);
  EXPECT_NEAR(controller->character->transform().position().x, anchorX + 2.0f, 1e-3f);
  EXPECT_GT(controller->cameras.main->transform().localPosition().x, 0.0f);
  Input(Engine::PointerEvent::Type::Release, w * 0.5f + 20.0f + px, 500.0f);
  EXPECT_FALSE(control->bind);

  // A quick swipe up spends a fly.
  Input(Engine::PointerEvent::Type::Press, w * 0.5f, 200.0f);
  Input(Engine::PointerEvent::Type::Drag, w * 0.5f, 350.0f);
  Input(Engine::PointerEvent::Type::Release, w * 0.5f, 500.0f);
  EXPECT_EQ(controller->counter->values.fly, flies - 1);
  EXPECT_TRUE(controller->character->IsInFly());
}

}  // namespace
}  // namespace Corvel::Application::Testing
