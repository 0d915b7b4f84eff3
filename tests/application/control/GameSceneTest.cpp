// The whole scene built from content, run headless.
#include <gtest/gtest.h>

#include "application/Controller.h"
#include "application/scene/GameScene.h"
#include "application/screens/Game.h"
#include "application/screens/Menu.h"
#include "application/screens/Task.h"
#include "engine/scene/Scene.h"
#include "framework/Storage.h"
#include "tests/application/GameFixture.h"

namespace Corvel::Application::Testing {
namespace {

// Builds the full game scene, starts it and steps it frame by frame to check which state the
// controller settles in. It goes from NONE to MENU, and on to PROMOTION when the stored promotion
// time is old enough. Each test builds its own scene, and a stored time is set before building.
class GameSceneTest : public GameFixture {
 protected:
  GameSceneTest() : GameFixture(7) {}
};

TEST_F(GameSceneTest, StartsInTheMenuAfterOneHundredthOfASecond) {
  Engine::Scene scene;
  Controller* controller = SceneData::BuildGameScene(scene);
  ASSERT_NE(controller, nullptr);
  scene.Start();
  EXPECT_EQ(controller->state, Controller::State::NONE);

  RunFrames(scene, 1);  // 1/60 s: past the start-up delay
  EXPECT_EQ(controller->state, Controller::State::MENU);
  EXPECT_EQ(controller->p, Controller::State::NONE);
  EXPECT_TRUE(controller->screens.menu->states.create);
  EXPECT_TRUE(controller->screens.game->states.create);
  EXPECT_TRUE(controller->screens.task->states.create);
  // A first launch: the calendar waits for the next launch, dated a day back.
  EXPECT_EQ(Corvel::Storage::GetInt("promotion.time"), static_cast<int32_t>(1.7e9) - 24 * 3600);

  // Another second in the menu shows that the time just stored does not open the promotion by
  // itself.
  RunFrames(scene, 60);
  EXPECT_EQ(controller->state, Controller::State::MENU);
}

TEST_F(GameSceneTest, ADuePromotionFollowsTheMenu) {
  // 1.7e9 - 90000 = 1699910000, one hour older than the time a first launch stores, which is
  // enough to make the promotion due.
  Corvel::Storage::SetInt("promotion.time", static_cast<int32_t>(1.7e9) - 25 * 3600);
  Engine::Scene scene;
  Controller* controller = SceneData::BuildGameScene(scene);
  scene.Start();
  RunFrames(scene, 2);
  EXPECT_EQ(controller->state, Controller::State::PROMOTION);
  EXPECT_EQ(controller->p, Controller::State::MENU);
}

}  // namespace
}  // namespace Corvel::Application::Testing
