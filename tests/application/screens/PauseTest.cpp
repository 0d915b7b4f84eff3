// The pause overlay: the race stops and goes on where it stopped, at the speed it had; a second
// back leaves for the menu with the coins already banked.
#include "application/screens/Game.h"
#include "application/screens/Pause.h"
#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

class PauseTest : public ScreensFixture {
 protected:
  Screens::Pause* pause() { return c->screens.pause; }
  bool Shown() { return pause()->gameObject()->activeInHierarchy(); }
  void Tap(glm::vec2 at) {
    scene.input().Push({Engine::PointerEvent::Type::Press, at});
    scene.input().Push({Engine::PointerEvent::Type::Release, at});
    Run(0.05);
  }
};

TEST_F(PauseTest, ThePausedRaceStandsStillAndAPressGoesOn) {
  StartRace();
  Run(0.5);
  ASSERT_TRUE(pause()->PauseGame());
  EXPECT_FALSE(pause()->PauseGame()) << "already paused";
  EXPECT_TRUE(Shown());
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 0.0);
  const float z = Helpers::GetPositionZ(c->character);
  Run(1.0);
  EXPECT_FLOAT_EQ(Helpers::GetPositionZ(c->character), z) << "the ball stands still";
  EXPECT_EQ(c->state, Controller::State::GAME);
  // A press anywhere on the overlay (here the top left corner) goes on.
  Tap({30.0f, static_cast<float>(scene.screenHeight) - 30.0f});
  EXPECT_FALSE(Shown());
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 1.0);
  Run(0.5);
  EXPECT_GT(Helpers::GetPositionZ(c->character), z + 1.0f);
}

TEST_F(PauseTest, TheLessonsSlowMotionComesBackAfterThePause) {
  StartRace();
  c->screens.game->ShowTutorialFly();
  ASSERT_DOUBLE_EQ(scene.time().timeScale, 0.5);
  pause()->Toggle();
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 0.0);
  pause()->Toggle();
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 0.5);
}

TEST_F(PauseTest, BackPausesARaceAndASecondBackLeavesForTheMenu) {
  EXPECT_FALSE(pause()->Back()) << "the menu keeps its own back";
  EXPECT_FALSE(Shown());
  StartRace();
  const int32_t coins = c->counter->values.currency;
  EXPECT_TRUE(pause()->Back());
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(pause()->Back());
  Run(1.0);
  EXPECT_EQ(c->state, Controller::State::MENU);
  EXPECT_TRUE(c->needShowMenu);
  EXPECT_FALSE(Shown());
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 1.0);
  EXPECT_EQ(c->counter->values.currency, coins);
  StartRace();
  EXPECT_EQ(c->state, Controller::State::GAME) << "the next race starts as usual";
}

}  // namespace
}  // namespace Corvel::Application::Testing
