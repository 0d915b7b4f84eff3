// The revive offer: prices, the countdown, the two ways of going on and the way of giving up.
#include "application/screens/Msg.h"
#include "application/screens/Revive.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/Storage.h"
#include "framework/entities/Text.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

class ReviveTest : public ScreensFixture {
 protected:
  // A crash in a race: the ball is lost and, after the game screen has gone, the offer shows.
  void Crash() {
    c->character->Destroy(true);
    for (int frame = 0; frame < 180 && !revive()->states.create; ++frame) Run(1.0 / 60.0);
    Run(0.05);
  }
  Screens::Revive* revive() { return c->screens.revive; }
};

TEST_F(ReviveTest, PricesClimbFiftySeventyNinetyAndTheFourthCrashEndsTheRun) {
  c->counter->values.currency = 1000;
  const int32_t prices[] = {50, 70, 90};
  StartRace();
  for (int32_t price : prices) {
    Crash();
    ASSERT_EQ(c->state, Controller::State::REVIVE);
    ASSERT_TRUE(revive()->states.create);
    EXPECT_EQ(revive()->reviveCost, price);
    EXPECT_EQ(revive()->texts.reviveCost->gameObject()->GetComponent<Engine::Text>()->text,
              std::to_string(price));
    const int32_t before = c->counter->values.currency;
    revive()->OnBuy();
    EXPECT_EQ(c->counter->values.currency, before - price);
    Run(1.5);  // fade, camera swing, ball put down
    ASSERT_EQ(c->state, Controller::State::GAME);
    EXPECT_TRUE(c->character->states.create);
  }
  EXPECT_EQ(c->counter->reviveTime, 3);
  Crash();
  EXPECT_EQ(c->state, Controller::State::FINISH);
  EXPECT_FALSE(revive()->states.create);
  EXPECT_EQ(native.Count("ReportEvent:revivepage_show,,"), 3);
}

// Running out of time and pressing the give-up button end the run the same way.
class ReviveGiveUpTest : public ReviveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviveGiveUpTest, EndsInTheFinishWithOneGiveUpEvent) {
  const bool byButton = GetParam();
  StartRace();
  Crash();
  ASSERT_EQ(c->state, Controller::State::REVIVE);
  if (byButton) {
    // Through the pointer, at the button's place on screen: nothing covers it.
    const auto centre =
        Engine::EventSystem::ScreenCenter(scene.Find("Canvas/Revive/Buttons/Close"));
    ASSERT_TRUE(centre.has_value());
    Run(0.8);  // the buttons have popped in
    scene.input().Push({Engine::PointerEvent::Type::Press, *centre});
    scene.input().Push({Engine::PointerEvent::Type::Release, *centre});
    Run(0.5);
  } else {
    Run(4.9);
    EXPECT_EQ(c->state, Controller::State::REVIVE) << "the countdown lasts five seconds";
    EXPECT_EQ(revive()->countDown, 1);
    Run(0.5);
    EXPECT_EQ(revive()->countDown, 0);
  }
  Run(0.5);
  EXPECT_EQ(c->state, Controller::State::FINISH);
  EXPECT_FALSE(revive()->states.create);
  EXPECT_EQ(native.Count("ReportEvent:revivepage_click,1,"), 1);
  EXPECT_EQ(c->counter->reviveTime, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReviveGiveUpTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CloseButton" : "Countdown"; });

TEST_F(ReviveTest, AVideoReviveCountsOnlyOnceTheScreenHasGone) {
  StartRace();
  Crash();
  const int32_t shown = revive()->countDown;
  revive()->OnAction();
  Run(3.0);
  EXPECT_EQ(revive()->countDown, shown) << "the countdown holds while the video plays";
  Platform::AdsManager::Instance().RewardedVideoCallBackSucc();
  EXPECT_EQ(c->counter->reviveTime, 0);
  Run(0.1);
  EXPECT_EQ(c->counter->reviveTime, 0) << "still fading out";
  Run(0.2);
  EXPECT_EQ(c->counter->reviveTime, 1);
  EXPECT_EQ(c->state, Controller::State::GAME);
  EXPECT_FALSE(c->counter->reset);
  Run(3.0);  // past the five seconds the countdown had left
  EXPECT_EQ(c->state, Controller::State::GAME) << "the stopped countdown never gives up";
  EXPECT_EQ(native.Count("ReportEvent:revivepage_click,2,1"), 1);
  EXPECT_EQ(native.Count("ReportEvent:revivepage_click,1,"), 0);
}

TEST_F(ReviveTest, AFailedVideoResumesTheCountdownAndAShortPurseStopsIt) {
  StartRace();
  Crash();
  revive()->OnAction();
  Run(1.0);
  Platform::AdsManager::Instance().RewardedVideoCallBackFail();
  EXPECT_EQ(c->screens.msgUi->msg, "Reward based video ad is not ready yet");
  Run(1.1);
  EXPECT_EQ(revive()->countDown, 4);

  c->counter->values.currency = 49;
  revive()->OnBuy();
  EXPECT_EQ(c->screens.msgUi->msg, "Not enough coins");
  EXPECT_EQ(c->counter->values.currency, 49);
  Run(6.0);
  EXPECT_EQ(c->state, Controller::State::REVIVE) << "the countdown does not resume";
  EXPECT_TRUE(revive()->states.create);
}

TEST_F(ReviveTest, ExactlyThePriceRevivesAtOnceAndTwoPressesPayOnce) {
  c->counter->values.currency = 50;
  StartRace();
  Crash();
  revive()->OnBuy();
  revive()->OnBuy();  // during the fade
  EXPECT_EQ(c->counter->reviveTime, 1);
  EXPECT_EQ(c->counter->values.currency, 0);
  EXPECT_EQ(Storage::GetInt(Counter::kCurrency), 0);
  Run(1.5);
  EXPECT_EQ(c->state, Controller::State::GAME);
  EXPECT_GT(c->character->wudiTime, 0.0f);
}

// Where nothing covers the offer while its video plays, a give-up or a payment ends the wait: the
// video's answer, when it comes, revives nothing more.
TEST_F(ReviveTest, AnAnswerAfterGivingUpOrPayingIsIgnored) {
  for (bool pay : {false, true}) {
    SCOPED_TRACE(pay ? "paid" : "gave up");
    c->counter->values.currency = 100;
    StartRace();
    Crash();
    ASSERT_EQ(c->state, Controller::State::REVIVE);
    revive()->OnAction();
    if (pay)
      revive()->OnBuy();
    else
      revive()->OnClose();
    Run(0.5);
    const Controller::State after = pay ? Controller::State::GAME : Controller::State::FINISH;
    EXPECT_EQ(c->state, after);
    const int32_t revives = c->counter->reviveTime;
    Platform::AdsManager::Instance().RewardedVideoCallBackSucc();
    Run(1.5);
    EXPECT_EQ(c->state, after);
    EXPECT_EQ(c->counter->reviveTime, revives) << "the answer revived again";
    EXPECT_EQ(native.Count("ReportEvent:revivepage_click,2,1"), 0);
    c->ChangeState(Controller::State::MENU, 0);
    Run(0.7);
  }
}

}  // namespace
}  // namespace Corvel::Application::Testing
