// The coin-gift popups: what they grant and when, their buttons' timing, the coin burst's pool,
// and the gift notice of the native side in every state.
#include "application/popups/CurrencyPresent.h"
#include "application/popups/CurrencyPromotion.h"
#include "application/screens/Msg.h"
#include "engine/ui/EventSystem.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "framework/entities/Button.h"
#include "platform/OcMessage.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

using Popups::CurrencyPresent;

// Popups are opened by direct calls or a native message, then simulated time is advanced with Run
// and the open flag, the coin balance and the logged native calls are read back. Taps go through
// the scene's input queue, so a button's own readiness decides whether they count. Timings add up
// across a test, since each Tap also runs 0.05 s. The balance lives in the fixture's shared
// controller, so each test measures gains against a value it read earlier.
class GiftPopupsTest : public ScreensFixture {
 protected:
  CurrencyPresent* present() { return c->popups.present; }
  int32_t Coins() const { return c->counter->values.currency; }
  // Both events are only queued at first; the short Run lets the scene handle them. A failed
  // assertion here leaves this helper, not the calling test.
  void Tap(const Node* node) {
    const auto centre = Engine::EventSystem::ScreenCenter(node->gameObject());
    ASSERT_TRUE(centre.has_value());
    scene.input().Push({Engine::PointerEvent::Type::Press, *centre});
    scene.input().Push({Engine::PointerEvent::Type::Release, *centre});
    Run(0.05);
  }
  // A video answer: the native side says whether it was watched.
  void AnswerVideo(bool watched) {
    // An answer means something only while a video request is open, so a tap that asked for none
    // fails here and not later at the coin check.
    ASSERT_TRUE(Platform::AdsManager::Instance().Pending());
    Platform::OcMessage::Find(scene)->Receive(watched ? "videoCallBack" : "videoCallBackFail");
  }
};

// In normal play the gifts come back at the menu after the results of every fifth race started
// (content/store.json "gifts"): in turn the gift with its video offer and the coin popup with its
// amount; other races, and the menu entered again without a race, bring none.
TEST_F(GiftPopupsTest, EveryFifthRaceEndsWithAGiftAtTheMenu) {
  ASSERT_EQ(c->counter->giftEvery, 5);
  struct Case {
    int32_t games;
    bool present, promotion;
  };
  const Case cases[] = {
      {4, false, false}, {5, true, false}, {6, false, false}, {10, false, true}, {15, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.games);
    c->ChangeState(Controller::State::FINISH, -1);
    Run(0.5);
    Storage::SetInt(Counter::kGames, k.games);
    const int32_t before = Coins();
    c->ChangeState(Controller::State::MENU, 0);
    Run(1.0);
    EXPECT_EQ(present()->states.create, k.present);
    EXPECT_EQ(c->popups.promotion->states.create, k.promotion);
    EXPECT_EQ(Coins(), before + (k.present ? 50 : 0) + (k.promotion ? c->counter->giftCoins : 0));
    Run(3.0);
    if (present()->states.create) present()->OnClose();
    Run(1.0);
    // The menu once more, from the store: no second gift for the same race.
    c->ChangeState(Controller::State::STORE, 0);
    Run(0.2);
    c->ChangeState(Controller::State::MENU, 0);
    Run(0.5);
    EXPECT_FALSE(present()->states.create);
    EXPECT_FALSE(c->popups.promotion->states.create);
  }
}

TEST_F(GiftPopupsTest, TheGiftGrantsFiftyAtOnceAndItsCoinsGoBackToThePool) {
  const int32_t before = Coins();
  present()->Show(CurrencyPresent::Type::SECOND);
  // No time has run since Show, so the grant cannot depend on the popup's animation or on its
  // closing.
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_EQ(Storage::GetInt(Counter::kCurrency), before + 50);
  EXPECT_EQ(c->elements.currency->Count(), CurrencyPresent::kBurst);
  Run(1.3);
  EXPECT_EQ(c->elements.currency->Count(), 0) << "every coin of the burst is back";
  EXPECT_TRUE(present()->states.create);
  Run(1.3);
  EXPECT_FALSE(present()->states.create) << "the second form closes itself after 2 s";
  // Three more shows of 2.8 s each outlast the popup, so each burst can reuse the coins of the one
  // before. With the first show that makes four grants, 200 coins in all.
  for (int i = 0; i < 3; ++i) {
    present()->Show(CurrencyPresent::Type::SECOND);
    Run(2.8);
  }
  EXPECT_EQ(c->elements.currency->parameters.capacity, CurrencyPresent::kBurst)
      << "the pool stops growing";
  EXPECT_EQ(Coins(), before + 4 * 50);
}

TEST_F(GiftPopupsTest, TheFirstFormWaitsForItsCloseButton) {
  present()->Show(CurrencyPresent::Type::FIRST);
  Run(1.0);
  Tap(present()->buttons.close);
  EXPECT_TRUE(present()->states.create) << "the close button answers from 2.6 s on";
  // The early tap used 0.05 s, so the second one comes at about 1.0 + 0.05 + 1.7 = 2.75 s, just
  // past the 2.6 s limit.
  Run(1.7);
  Tap(present()->buttons.close);
  Run(0.6);
  EXPECT_FALSE(present()->states.create);
  EXPECT_FALSE(present()->buttons.action->gameObject()->activeSelf());
}

// The video offer, watched or not.
TEST_F(GiftPopupsTest, AWatchedVideoGivesFiftyMoreAndAMissedOneSaysSo) {
  // `extra` is the gain from the video alone, and `stays` tells whether the popup is still open
  // right after the answer.
  struct Case {
    bool watched;
    int32_t extra;
    bool stays;
    const char* event;
  };
  const std::vector<Case> cases = {{true, 50, false, "ReportEvent:video_entrance_click,3,1"},
                                   {false, 0, true, "ReportEvent:video_entrance_click,3,2"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.watched);
    native.calls.clear();
    present()->Show(CurrencyPresent::Type::FIRST);
    Run(2.2);
    // Read after Show, so the 50 coins of the gift itself are already in and only the video's
    // reward counts as extra.
    const int32_t before = Coins();
    Tap(present()->buttons.action);
    Tap(present()->buttons.action);  // a second press while the video plays asks nothing more
    EXPECT_EQ(native.Count("ShowAdVideo"), 1);
    AnswerVideo(k.watched);
    Run(0.05);
    EXPECT_EQ(Coins(), before + k.extra);
    EXPECT_EQ(present()->states.create, k.stays);
    EXPECT_EQ(native.Count(k.event), 1);
    EXPECT_EQ(native.Count("ReportEvent:shop_click,1,"), k.watched ? 1 : 0);
    EXPECT_EQ(c->screens.msgUi->states.create, !k.watched) << "the banner explains a missed video";
    // After a missed video this closes the popup that stayed open; after a watched one it is
    // already closed and must remain so. Either way the next case starts from a closed popup.
    present()->OnClose();
    Run(0.6);
    EXPECT_FALSE(present()->states.create);
  }
}

TEST_F(GiftPopupsTest, TheCoinPopupGrantsItsAmountHalfASecondInAndClosesItself) {
  const int32_t before = Coins();
  c->popups.promotion->Show(300);
  Run(0.4);
  EXPECT_EQ(Coins(), before);
  Run(0.2);
  EXPECT_EQ(Coins(), before + 300);
  EXPECT_EQ(Storage::GetInt(Counter::kCurrency), before + 300);
  // About 2.6 s in all: long enough for the popup to close and to show that the amount is paid
  // once, not again on closing.
  Run(2.0);
  EXPECT_FALSE(c->popups.promotion->states.create);
  EXPECT_EQ(Coins(), before + 300);
}

// The native side's gift notice opens the first form whatever the game is doing.
TEST_F(GiftPopupsTest, TheGiftNoticeOpensTheGiftInEveryState) {
  const std::vector<Controller::State> states = {Controller::State::MENU, Controller::State::GAME};
  // The order matters: both cases share one controller, which starts in the menu, and StartRace
  // then takes it into the game.
  for (Controller::State state : states) {
    SCOPED_TRACE(StateName(state));
    if (state == Controller::State::GAME) StartRace();
    ASSERT_EQ(c->state, state);
    const int32_t before = Coins();
    ASSERT_TRUE(Platform::OcMessage::Find(scene)->Receive("notifyAdCallBack"));
    EXPECT_TRUE(present()->states.create);
    EXPECT_EQ(present()->type, CurrencyPresent::Type::FIRST);
    EXPECT_EQ(Coins(), before + 50);
    // Without closing here, the open flag and the type seen in the next case could be left over
    // from this one.
    present()->OnClose();
    Run(0.6);
  }
}

}  // namespace
}  // namespace Corvel::Application::Testing
