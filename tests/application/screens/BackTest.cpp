// Back (Escape, a pad's B) on every screen: one step back, never a lost run, and the game ends
// only after the player said so.
#include <functional>

#include "application/popups/CurrencyPresent.h"
#include "application/popups/Leaderboard.h"
#include "application/popups/More.h"
#include "application/popups/Quit.h"
#include "application/screens/Back.h"
#include "application/screens/Finish.h"
#include "application/screens/Game.h"
#include "application/screens/Menu.h"
#include "application/screens/Pause.h"
#include "application/screens/Revive.h"
#include "application/screens/Store.h"
#include "engine/ui/EventSystem.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

using S = Controller::State;

class BackTest : public ScreensFixture {
 protected:
  void Back(double settle = 0.6) {
    Screens::GoBack(*c);
    Run(settle);
  }
  void Crash() {
    c->character->Destroy(true);
    for (int frame = 0; frame < 180 && !c->screens.revive->states.create; ++frame) Run(1.0 / 60.0);
    Run(0.3);
  }
  bool Shown(const Node* node) const { return node && node->states.create; }
  // The full menu is on screen: title and bottom bar, the race display laid out for the menu.
  void ExpectWholeMenu() {
    EXPECT_EQ(c->state, S::MENU);
    EXPECT_TRUE(Shown(c->screens.menu));
    EXPECT_TRUE(Active("Canvas/Menu/other")) << "title and bottom bar";
    EXPECT_FALSE(c->screens.game->componentPosition->gameObject()->activeSelf())
        << "no place before the race";
    EXPECT_FALSE(Active("Canvas/Game/TutorialSteer"));
  }
};

TEST_F(BackTest, EachScreenStepsBackAndNothingEndsTheGameUnasked) {
  struct Case {
    const char* where;
    std::function<void()> open;  // brings the game to the screen
    S after;                     // the state after one back
    std::function<bool()> check;
  };
  const std::vector<Case> cases = {
      {"settings over the menu", [&] { c->popups.more->Show(); }, S::MENU,
       [&] { return !Shown(c->popups.more) && !Shown(c->popups.quit); }},
      {"leaderboard over the menu", [&] { c->popups.leaderboard->Show(); }, S::MENU,
       [&] { return !Shown(c->popups.leaderboard) && !Shown(c->popups.quit); }},
      {"coin gift over the menu", [&] { c->popups.present->Show(1); }, S::MENU,
       [&] { return !Shown(c->popups.present) && !Shown(c->popups.quit); }},
      {"store", [&] { c->ChangeState(S::STORE, 0); }, S::MENU,
       [&] { return !Shown(c->screens.store); }},
      {"race", [&] { StartRace(); }, S::GAME, [&] { return c->screens.pause->paused(); }},
      {"revive offer",
       [&] {
         StartRace();
         Crash();
       },
       S::FINISH, [&] { return !Shown(c->screens.revive); }},
      {"results",
       [&] {
         StartRace();
         c->counter->reviveTime = 3;
         Crash();
         Run(2.5);
       },
       S::MENU, [&] { return !Shown(c->screens.finish) && c->needShowMenu; }},
      {"menu", [] {}, S::MENU, [&] { return Shown(c->popups.quit); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.where);
    k.open();
    Run(0.6);
    Back(1.2);
    EXPECT_EQ(c->state, k.after);
    EXPECT_TRUE(k.check());
    EXPECT_FALSE(c->popups.quit->confirmed());
    // Back to a quiet menu for the next case.
    if (c->screens.pause->paused()) c->screens.pause->Leave();
    if (c->state != S::MENU) c->ChangeState(S::MENU, 0);
    c->popups.quit->Hide();
    Run(1.0);
  }
}

TEST_F(BackTest, ThePausedRaceIsLeftForTheWholeMenu) {
  StartRace();
  Back();
  ASSERT_TRUE(c->screens.pause->paused());
  Back(1.0);
  ExpectWholeMenu();
}

// Leaving within the race's first half second, while the menu is still leaving, used to leave
// the race display on screen with no title and no choices, and the next tap started a race alone.
TEST_F(BackTest, LeavingInTheFirstHalfSecondBringsTheWholeMenuBack) {
  for (double after : {0.0, 0.15, 0.3, 0.45}) {
    SCOPED_TRACE(after);
    c->ChangeState(S::GAME, 0);
    Run(after);
    Back(0.0);
    Back(1.2);
    ExpectWholeMenu();
    EXPECT_TRUE(Active("Canvas/Menu/GameType"));
    // The next race starts as any race does, with its field.
    c->ChangeState(S::GAME, 0);
    Run(1.5);
    EXPECT_TRUE(c->screens.game->componentPosition->gameObject()->activeSelf());
    EXPECT_GT(c->character->GetRacePosition(), 1) << "the field is ahead at the start";
    c->screens.pause->PauseGame();
    c->screens.pause->Leave();
    Run(1.0);
  }
}

TEST_F(BackTest, TheMenuAsksBeforeTheGameEnds) {
  int told = 0;
  c->popups.quit->onQuit = [&] { ++told; };
  Back();
  ASSERT_TRUE(Shown(c->popups.quit));
  Back();
  EXPECT_FALSE(Shown(c->popups.quit)) << "back again means stay";
  EXPECT_EQ(told, 0);
  Back();
  const auto quit = Engine::EventSystem::ScreenCenter(scene.Find("Canvas/Quit/Panel/Quit"));
  ASSERT_TRUE(quit.has_value());
  scene.input().Push({Engine::PointerEvent::Type::Press, *quit});
  scene.input().Push({Engine::PointerEvent::Type::Release, *quit});
  Run(0.05);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(c->popups.quit->confirmed());
  EXPECT_EQ(c->state, S::MENU) << "a tap on the question starts no race";
}

}  // namespace
}  // namespace Corvel::Application::Testing
