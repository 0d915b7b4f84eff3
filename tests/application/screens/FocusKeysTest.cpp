// Every screen and popup by the keys alone: from where the focus starts, Tab and the arrows reach
// every button the screen has (the scene's buttons under the screen's root), nothing under it,
// and Enter on each one presses it. In a race the keys steer instead.
#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "application/Counter.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/Leaderboard.h"
#include "application/popups/More.h"
#include "application/popups/Quit.h"
#include "application/screens/Back.h"
#include "application/screens/Finish.h"
#include "application/screens/Menu.h"
#include "application/screens/Msg.h"
#include "application/screens/Pause.h"
#include "application/screens/Promotion.h"
#include "application/screens/Revive.h"
#include "application/screens/Store.h"
#include "application/ui/Focus.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/RectTransform.h"
#include "framework/entities/Button.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

using S = Controller::State;
using Engine::FocusMove;

class FocusKeysTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    keys = Engine::KeyFocus::Of(scene);
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(c->focus, nullptr);
  }
  bool Shown(const Node* node) const { return node && node->states.create; }
  void Crash() {
    c->character->Destroy(true);
    for (int frame = 0; frame < 180 && !Shown(c->screens.revive); ++frame) Run(1.0 / 60.0);
    Run(0.8);
  }
  // The saved progress as it is now, to come back to before each press.
  void Keep() {
    kept.clear();
    for (const std::string& key : prefs().Keys()) kept.emplace_back(key, prefs().GetInt(key));
  }
  void Restore() {
    prefs().DeleteAll();
    for (const auto& [key, value] : kept) prefs().SetInt(key, value);
    prefs().Save();
    c->screens.store->Reset();  // the skins' states in memory
  }
  static Engine::Prefs& prefs() { return Engine::Prefs::Instance(); }
  // Back to a quiet menu, whatever is on screen, the way a player goes back.
  void Quiet() {
    for (int i = 0; i < 8; ++i) {
      const bool popup = Shown(c->popups.more) || Shown(c->popups.leaderboard) ||
                         Shown(c->popups.present) || Shown(c->popups.quit);
      if (c->state == S::MENU && !popup) break;
      if (c->state == S::GAME && !c->screens.pause->paused()) c->screens.pause->PauseGame();
      Screens::GoBack(*c);
      Run(1.5);
    }
    ASSERT_EQ(c->state, S::MENU);
    // A refusal's banner lies over the store's back button until it goes.
    c->screens.msgUi->Hide();
    Run(0.5);
    keys->Focus(nullptr);
  }
  // The buttons a player can use on the screen under `root`: every button that reacts and that a
  // finger can press (it has a picture that takes the pointer), on an active object with a size,
  // and the stops the game adds (the menu's "tap to play").
  static void Buttons(Engine::GameObject& o, std::vector<Engine::GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    const auto* stop = o.GetComponent<Engine::FocusStop>();
    const auto* button = o.GetComponent<Corvel::Entities::Button>();
    const auto* graphic = o.GetComponent<Engine::Graphic>();
    const bool pressable = graphic && graphic->enabled() && graphic->raycastTarget;
    const Engine::Rect r = Engine::RectTransform::FrameOf(o).world();
    const bool sized = r.size.x >= 1.0f && r.size.y >= 1.0f;
    if (sized && !(stop && stop->skip) &&
        ((button && button->enabled() && button->interactable && pressable) ||
         (stop && stop->surface)))
      out.push_back(&o);
    for (Engine::GameObject* child : o.children()) Buttons(*child, out);
  }
  static bool Under(const Engine::GameObject* o, const Engine::GameObject* root) {
    for (; o; o = o->parent())
      if (o == root) return true;
    return false;
  }
  static std::string Names(const std::vector<Engine::GameObject*>& objects) {
    std::string s;
    for (const Engine::GameObject* o : objects) s += (s.empty() ? "" : ", ") + o->Path();
    return s;
  }

  Engine::KeyFocus* keys = nullptr;
  std::vector<std::pair<std::string, int32_t>> kept;
};

struct Screen {
  const char* name;
  std::function<Engine::GameObject*(FocusKeysTest&)> root;  // what is on top
  std::function<void()> open;
  double settle;  // seconds until every button has come in
};

TEST_F(FocusKeysTest, EveryButtonOfEveryScreenIsReachedAndPressedWithKeysAlone) {
  auto object = [](Node* n) { return n->gameObject(); };
  const std::vector<Screen> screens = {
      {"menu", [&](auto&) { return object(c->screens.menu); }, [] {}, 1.5},
      {"settings", [&](auto&) { return object(c->popups.more); }, [&] { c->popups.more->Show(); },
       0.5},
      {"leaderboard", [&](auto&) { return object(c->popups.leaderboard); },
       [&] { c->popups.leaderboard->Show(); }, 0.8},
      {"coin gift", [&](auto&) { return object(c->popups.present); },
       [&] { c->popups.present->Show(1); }, 3.0},
      {"quit question", [&](auto&) { return object(c->popups.quit); },
       [&] { c->popups.quit->Show(); }, 0.8},
      {"daily calendar", [&](auto&) { return object(c->screens.promotion); },
       [&] { c->screens.menu->OnCalendar(); }, 1.5},
      {"store: coins", [&](auto&) { return object(c->screens.store); },
       [&] { c->ChangeState(S::STORE, 0); }, 0.5},
      {"store: items", [&](auto&) { return object(c->screens.store); },
       [&] {
         c->ChangeState(S::STORE, 0);
         c->screens.store->OnTabItem();
       },
       0.5},
      {"store: balls", [&](auto&) { return object(c->screens.store); },
       [&] {
         Storage::SetInt(Counter::kCurrency, 5000);
         c->counter->OnMenu();
         c->ChangeState(S::STORE, 0);
         c->screens.store->OnTabBall();
       },
       2.0},
      {"pause", [&](auto&) { return object(c->screens.pause); },
       [&] {
         c->ChangeState(S::GAME, 0);
         Run(0.6);  // paused before the ball has gone far enough to crash
         c->screens.pause->PauseGame();
       },
       0.3},
      {"revive offer", [&](auto&) { return object(c->screens.revive); },
       [&] {
         StartRace();
         Crash();
       },
       0.0},
      {"results", [&](auto&) { return object(c->screens.finish); },
       [&] {
         StartRace();
         c->counter->reviveTime = 3;
         Crash();
         Run(2.5);
       },
       0.0},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    Quiet();
    Keep();
    screen.open();
    Run(screen.settle);
    ASSERT_TRUE(c->focus->Navigating());
    Engine::GameObject* root = screen.root(*this);
    std::vector<Engine::GameObject*> buttons;
    Buttons(*root, buttons);
    ASSERT_FALSE(buttons.empty());
    const std::set<Engine::GameObject*> wanted(buttons.begin(), buttons.end());

    // Tab from where the focus starts goes round every button, and only these.
    keys->Move(FocusMove::Next);
    ASSERT_NE(keys->focused(), nullptr);
    std::set<Engine::GameObject*> tabbed;
    for (size_t i = 0; i < 2 * wanted.size() + 2; ++i) {
      tabbed.insert(keys->focused());
      keys->Move(FocusMove::Next);
    }
    std::vector<Engine::GameObject*> missed, strays;
    for (Engine::GameObject* b : wanted)
      if (!tabbed.count(b)) missed.push_back(b);
    for (Engine::GameObject* t : tabbed)
      if (!Under(t, root) && !wanted.count(t)) strays.push_back(t);
    EXPECT_TRUE(missed.empty()) << "Tab never reaches " << Names(missed);
    EXPECT_TRUE(strays.empty()) << "Tab reaches what lies under the screen: " << Names(strays);

    // The arrows alone reach every button too (from each button reached, all four directions).
    std::set<Engine::GameObject*> reached;
    std::deque<Engine::GameObject*> todo;
    keys->Focus(nullptr);
    keys->Move(FocusMove::Down);
    todo.push_back(keys->focused());
    reached.insert(keys->focused());
    while (!todo.empty()) {
      Engine::GameObject* from = todo.front();
      todo.pop_front();
      for (FocusMove m : {FocusMove::Left, FocusMove::Right, FocusMove::Up, FocusMove::Down}) {
        keys->Focus(from);
        keys->Move(m);
        if (reached.insert(keys->focused()).second) todo.push_back(keys->focused());
      }
    }
    missed.clear();
    for (Engine::GameObject* b : wanted)
      if (!reached.count(b)) missed.push_back(b);
    EXPECT_TRUE(missed.empty()) << "the arrows never reach " << Names(missed);

    // Enter presses each one: its click handlers run (the screen opened anew for each).
    for (Engine::GameObject* b : buttons) {
      SCOPED_TRACE(b->Path());
      Quiet();
      Restore();
      screen.open();
      Run(screen.settle);
      auto* button = b->GetComponent<Corvel::Entities::Button>();
      int clicks = 0;
      if (button) button->pointerClick.push_back([&clicks] { ++clicks; });
      const S before = c->state;
      keys->Focus(b);
      EXPECT_TRUE(keys->Submit());
      if (button) {
        EXPECT_EQ(clicks, 1);
        button->pointerClick.pop_back();
      } else {
        // The hint's press is a tap on the play area: the race starts.
        EXPECT_EQ(before, S::MENU);
        EXPECT_EQ(c->state, S::GAME);
      }
    }
  }
}

TEST_F(FocusKeysTest, InARaceTheKeysSteerAndOverItsPauseTheyMoveTheFocus) {
  EXPECT_TRUE(c->focus->Navigating()) << "the menu";
  StartRace();
  EXPECT_FALSE(c->focus->Navigating());
  Run(0.1);
  EXPECT_FALSE(keys->active);
  EXPECT_FALSE(scene.Find("Canvas/FocusRing")->activeSelf()) << "no ring over the race";
  c->screens.pause->PauseGame();
  EXPECT_TRUE(c->focus->Navigating());
  keys->Move(FocusMove::Down);
  Run(0.1);
  EXPECT_TRUE(scene.Find("Canvas/FocusRing")->activeSelf());
  EXPECT_TRUE(Under(keys->focused(), c->screens.pause->gameObject()));
  c->screens.pause->Resume();
  Run(0.1);
  EXPECT_FALSE(c->focus->Navigating());
  EXPECT_FALSE(scene.Find("Canvas/FocusRing")->activeSelf());
}

}  // namespace
}  // namespace Corvel::Application::Testing
