// The race display: progress marker, place pulse and the fly lesson.
#include "application/LevelData.h"
#include "application/Race.h"
#include "application/screens/Game.h"
#include "application/screens/Msg.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Helpers.h"
#include "framework/entities/Text.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

using namespace Corvel::Helpers;

class GameScreenTest : public ScreensFixture {
 protected:
  Screens::Game* game() { return c->screens.game; }
};

// The marker sits at the left end of the bar at the start, in the middle halfway and at the right
// end at the finish, 11 units inside each end.
TEST_F(GameScreenTest, ProgressMarkerFollowsTheShareOfTheTrack) {
  const double length = c->race->GetTrackDistance();
  const double w = GetWidth(game()->progressForeground);
  ASSERT_GT(w, 22.0);
  const struct {
    double share, x;
  } cases[] = {{0.0, -(w - 22) / 2}, {0.5, 0.0}, {1.0, (w - 22) / 2}, {1.3, (w - 22) / 2}};
  for (const auto& k : cases) {
    SetPositionZ(c->character, k.share * length);
    game()->Tick();
    EXPECT_NEAR(GetProgress(game()->progressForeground), std::min(k.share, 1.0), 1e-4) << k.share;
    EXPECT_NEAR(GetPositionX(game()->progressElement), k.x, 0.01) << k.share;
  }
}

TEST_F(GameScreenTest, APlaceChangePulsesAndAnUnchangedPlaceOnlyRefreshes) {
  StartRace();
  Run(1.0);                            // the place has popped in
  c->state = Controller::State::NONE;  // the race's own rankings stay out of the way
  Node* group = game()->componentPosition;
  ASSERT_TRUE(group->gameObject()->activeInHierarchy());
  const struct {
    bool update;
    int32_t place;
    double peak;
    std::string suffix;
  } cases[] = {{false, 4, 1.0, "th"}, {true, 2, 1.1, "nd"}, {true, 1, 1.1, "st"}};
  for (const auto& k : cases) {
    c->character->position = k.place;
    game()->UpdateRacePosition(k.update);
    Run(0.1);
    EXPECT_NEAR(GetScale(group), k.peak, 0.02) << k.place;
    Run(0.25);
    EXPECT_NEAR(GetScale(group), 1.0, 1e-3);
    EXPECT_EQ(game()->texts.positionValue->gameObject()->GetComponent<Engine::Text>()->text,
              std::to_string(k.place));
    EXPECT_EQ(game()->texts.positionIndex->gameObject()->GetComponent<Engine::Text>()->text,
              k.suffix);
  }
  // A new change mid-pulse restarts it from the current scale.
  game()->UpdateRacePosition(true);
  Run(0.05);
  game()->UpdateRacePosition(true);
  Run(0.1);
  EXPECT_NEAR(GetScale(group), 1.1, 0.02);
}

TEST_F(GameScreenTest, TheFlyLessonRunsAtHalfSpeedUntilTheFirstFly) {
  StartRace();
  const int32_t tutorial = c->counter->values.tutorial;
  c->levelData->beginFly = true;
  game()->ShowTutorialFly();
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 0.5);
  EXPECT_TRUE(game()->tutorialFly->gameObject()->activeInHierarchy());
  Run(1.0);
  game()->StartFly();  // the swipe up
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 1.0);
  EXPECT_FALSE(game()->isInTutorial);
  EXPECT_FALSE(c->levelData->beginFly);
  EXPECT_FALSE(game()->tutorialFly->gameObject()->activeSelf());
  EXPECT_EQ(c->counter->values.tutorial, tutorial + 1);
  EXPECT_TRUE(game()->componentFly->gameObject()->activeSelf());
}

// A run that ends during the lesson gives the game its normal speed back without counting the
// lesson as learnt, whether it ends by hiding the display or by laying out the menu.
TEST_F(GameScreenTest, ARunEndingDuringTheLessonRestoresTheSpeed) {
  for (bool byMenu : {false, true}) {
    StartRace();
    const int32_t tutorial = c->counter->values.tutorial;
    game()->ShowTutorialFly();
    if (byMenu) {
      game()->OnMenu();
    } else {
      game()->Hide();
      Run(1.2);
      EXPECT_FALSE(game()->states.create);
    }
    EXPECT_DOUBLE_EQ(scene.time().timeScale, 1.0) << byMenu;
    EXPECT_FALSE(game()->isInTutorial);
    EXPECT_FALSE(game()->tutorialFly->gameObject()->activeSelf());
    EXPECT_EQ(c->counter->values.tutorial, tutorial);
    c->ChangeState(Controller::State::MENU, 0);
    Run(0.7);
  }
}

TEST_F(GameScreenTest, FlyButtonWithoutFliesRefusesAndDuringAFlyDoesNothing) {
  StartRace();
  c->counter->values.fly = 0;
  game()->BtnUseFly();
  EXPECT_EQ(c->screens.msgUi->msg, "Not enough props to buy in the shop");
  EXPECT_FALSE(c->character->IsInFly());
  c->counter->values.fly = 2;
  game()->BtnUseFly();
  EXPECT_TRUE(c->character->IsInFly());
  EXPECT_TRUE(game()->inFly);
  game()->BtnUseFly();
  EXPECT_EQ(c->counter->values.fly, 1);
}

}  // namespace
}  // namespace Corvel::Application::Testing

namespace Corvel::Application::Testing {
namespace {

class GameHintsTest : public ScreensFixture {
 protected:
  Screens::Game* game() { return c->screens.game; }
  bool SteerHintShown() { return game()->tutorialSteer->gameObject()->activeInHierarchy(); }
  void Drag(float dx) {
    const float x = static_cast<float>(scene.screenWidth) * 0.5f;
    scene.input().Push({Engine::PointerEvent::Type::Press, {x, 300.0f}});
    scene.input().Push({Engine::PointerEvent::Type::Drag, {x + 20.0f, 300.0f}});
    scene.input().Push({Engine::PointerEvent::Type::Drag, {x + 20.0f + dx, 300.0f}});
    scene.input().Push({Engine::PointerEvent::Type::Release, {x + 20.0f + dx, 300.0f}});
    Run(0.1);
  }
};

// The hint stays through races until a real sideways drag; a swipe up or a twitch does not count,
// and once the player has steered it never comes back, also after a restart of the game.
TEST_F(GameHintsTest, TheSteeringHintStaysUntilThePlayerSteersOnce) {
  StartRace();
  ASSERT_TRUE(SteerHintShown());
  Drag(5.0f);
  EXPECT_TRUE(SteerHintShown()) << "a twitch is no steering";
  c->ChangeState(Controller::State::MENU, 0);
  Run(0.7);
  EXPECT_FALSE(SteerHintShown()) << "no hint in the menu";
  StartRace();
  EXPECT_TRUE(SteerHintShown()) << "not steered yet: shown again";
  Drag(150.0f);
  EXPECT_FALSE(SteerHintShown());
  EXPECT_EQ(Storage::GetInt(Screens::Game::kSteered), 1);
  c->ChangeState(Controller::State::MENU, 0);
  Run(0.7);
  StartRace();
  EXPECT_FALSE(SteerHintShown());
}

// A slow, smooth drag steers as much as a quick one: 120 px over 2, 12, 24 or 60 frames (as a
// finger or a held key gives it) takes the hint away; the same distance split into twitches back
// and forth within 1 world unit does not.
TEST_F(GameHintsTest, TheDistanceSteeredCountsHoweverSlowlyItIsDone) {
  for (int frames : {2, 12, 24, 60}) {
    SCOPED_TRACE(frames);
    Storage::SetInt(Screens::Game::kSteered, 0);
    StartRace();
    ASSERT_TRUE(SteerHintShown());
    const float x = static_cast<float>(scene.screenWidth) * 0.5f;
    scene.input().Push({Engine::PointerEvent::Type::Press, {x, 300.0f}});
    for (int f = 0; f <= frames; ++f) {
      scene.input().Push({Engine::PointerEvent::Type::Drag, {x + 120.0f * f / frames, 300.0f}});
      RunFrames(scene, 1);
    }
    EXPECT_FALSE(SteerHintShown());
    EXPECT_EQ(Storage::GetInt(Screens::Game::kSteered), 1);
    scene.input().Push({Engine::PointerEvent::Type::Release, {x + 120.0f, 300.0f}});
    c->ChangeState(Controller::State::MENU, 0);
    Run(0.7);
  }
}

// The fly lesson and the steering hint never share the screen: the lesson puts the hint aside,
// and the hint comes back once the player has flown, until the player steers.
TEST_F(GameHintsTest, OneHintAtATime) {
  StartRace();
  ASSERT_TRUE(SteerHintShown());
  game()->ShowTutorialFly();
  EXPECT_TRUE(game()->tutorialFly->gameObject()->activeInHierarchy());
  EXPECT_FALSE(SteerHintShown());
  c->counter->values.fly = 1;
  game()->BtnUseFly();
  EXPECT_FALSE(game()->tutorialFly->gameObject()->activeInHierarchy());
  EXPECT_TRUE(SteerHintShown()) << "not steered yet";
}

TEST_F(GameHintsTest, TheFlyLessonWaitsUntilTheBallIsDown) {
  StartRace();
  c->character->flyTime = 0.5f;  // up in the air for half a second more
  ASSERT_TRUE(c->character->IsInFly());
  game()->ShowTutorialFly();
  EXPECT_FALSE(game()->tutorialFly->gameObject()->activeInHierarchy());
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 1.0);
  Run(1.0);
  ASSERT_FALSE(c->character->IsInFly());
  EXPECT_TRUE(game()->tutorialFly->gameObject()->activeInHierarchy());
  EXPECT_DOUBLE_EQ(scene.time().timeScale, 0.5);
}

}  // namespace
}  // namespace Corvel::Application::Testing
