// The coin overlay's reward animation and the message banner.
#include "application/screens/Msg.h"
#include "application/screens/Store.h"
#include "application/screens/Task.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Storage.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

using TaskMsgTest = ScreensFixture;

// Each sign runs its own one and a half seconds. The first five coins are due at 1.5 s, so they
// are missing at 1.4 s and booked at 1.6 s. The three added at 0.5 s are due at 2.0 s and are
// there by 2.1 s. The animation flag drops only when no grant is pending.
TEST_F(TaskMsgTest, CoinAnimationGrantsAndStoresAfterOneAndAHalfSeconds) {
  const int32_t coins = c->counter->values.currency;
  c->AddCoinAni(5);
  Run(0.5);
  c->AddCoinAni(3);  // a second sign while the first animation plays
  EXPECT_TRUE(c->screens.task->ani->GetBool("aniPlay"));
  Run(0.9);
  EXPECT_EQ(c->counter->values.currency, coins);
  Run(0.2);
  EXPECT_EQ(c->counter->values.currency, coins + 5);
  EXPECT_EQ(Storage::GetInt(Counter::kCurrency), coins + 5);
  EXPECT_TRUE(c->screens.task->ani->GetBool("aniPlay")) << "three coins are still on their way";
  Run(0.5);
  EXPECT_EQ(c->counter->values.currency, coins + 8);
  EXPECT_FALSE(c->screens.task->ani->GetBool("aniPlay"));
  EXPECT_EQ(c->counter->texts.currencyGame->gameObject()->GetComponent<Engine::Text>()->text,
            std::to_string(coins + 8));
}

// The banner keeps clear of what the player reads at the top: the store's title and tabs, the
// race's progress bar and place. It goes with the screen it was shown on.
TEST_F(TaskMsgTest, TheBannerCoversNeitherTheStoresTitleNorTheRacesProgress) {
  // World rectangles let objects under different parents be compared.
  auto rectOf = [&](const std::string& path) {
    const Engine::GameObject* o = scene.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return Engine::RectTransform::FrameOf(*o).world();
  };
  // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
  // at 100 and one starting at 100 pass.
  auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
  };
  struct Case {
    const char* where;
    Controller::State state;
    std::vector<std::string> clear;  // what the banner must leave uncovered
  };
  const std::vector<Case> cases = {
      {"store",
       Controller::State::STORE,
       {"Canvas/Store/Title", "Canvas/Store/Tabs", "Canvas/Store/tabItem/Shield/Buy"}},
      {"race", Controller::State::GAME, {"Canvas/Game/Progress", "Canvas/Game/Position"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.where);
    c->ChangeState(k.state, 0);
    Run(1.5);
    // The store opens on its first tab, and the shield's buy button belongs to the items tab.
    if (k.state == Controller::State::STORE) c->screens.store->OnTabItem();
    c->ShowMsg("Not enough coins");
    Run(0.05);
    const Engine::Rect banner = rectOf("Canvas/Msg/Banner");
    for (const std::string& path : k.clear) EXPECT_FALSE(overlap(banner, rectOf(path))) << path;
    // Going back to the menu takes the banner down and gives the next case the same starting
    // point.
    c->ChangeState(Controller::State::MENU, 0);
    Run(0.3);
    EXPECT_FALSE(c->screens.msgUi->states.create) << "gone with its screen";
  }
}

TEST_F(TaskMsgTest, ANewMessageReplacesTheTextOfTheShownBanner) {
  Screens::Msg* msg = c->screens.msgUi;
  ASSERT_FALSE(msg->states.create);
  c->ShowMsg("first");
  EXPECT_TRUE(msg->states.create);
  Run(1.5);
  c->ShowMsg("second");
  EXPECT_TRUE(msg->states.create);
  EXPECT_EQ(msg->txtMsg->gameObject()->GetComponent<Engine::Text>()->text, "second");
  // The check falls 1.5 + autoHide - 0.3 seconds after the first message, 1.2 s past the end of
  // that message's own time. A hide still pending from it would have closed the banner by now. The
  // next half second then passes the second message's end by 0.2 s.
  Run(msg->autoHide - 0.3);
  EXPECT_TRUE(msg->states.create) << "the second message gets its full time";
  Run(0.5);
  EXPECT_FALSE(msg->states.create);
  c->ShowMsg("third");
  EXPECT_TRUE(msg->states.create);
  // Hide takes effect at once: no frame runs before the check.
  msg->Hide();
  EXPECT_FALSE(msg->states.create);
}

// Every button a script may click is where the scene says.
TEST_F(TaskMsgTest, ButtonsHaveStablePaths) {
  // Paths are matched by object name from the canvas down, so renaming or moving a button in the
  // layout breaks this list. A missing object stops the test, since the next line reads through
  // the pointer; a missing Button component is only noted and the remaining paths are still tried.
  for (const char* path :
       {"Canvas/Game/BtnFly", "Canvas/Revive/Buttons/Video", "Canvas/Revive/Buttons/Coin",
        "Canvas/Revive/Buttons/Close", "Canvas/Finish/Buttons/Start",
        "Canvas/Finish/Buttons/Restart", "Canvas/Finish/Buttons/Video",
        "Canvas/Finish/Buttons/Home", "Canvas/Finish/Buttons/Store", "Canvas/Finish/Buttons/Rate",
        "Canvas/Finish/Buttons/More", "Canvas/Finish/Buttons/Sound",
        "Canvas/Finish/Buttons/Facebook", "Canvas/Finish/Buttons/Top", "Canvas/Msg/Banner"}) {
    const Engine::GameObject* o = scene.Find(path);
    ASSERT_NE(o, nullptr) << path;
    EXPECT_NE(o->GetComponent<Corvel::Entities::Button>(), nullptr) << path;
  }
}

}  // namespace
}  // namespace Corvel::Application::Testing
