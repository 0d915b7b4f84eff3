// The store over the menu: buying and wearing skins, refusals, the epic skins' listing, the stored
// states across a restart, the tabs, the glide to the worn skin, the item offers and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScreensFixture.h"
#include "application/Counter.h"
#include "application/screens/Finish.h"
#include "application/screens/Game.h"
#include "application/screens/Msg.h"
#include "application/screens/Store.h"
#include "application/ui/store/Element.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Helpers.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Testing {
namespace {

using Screens::Store;
using State = Store::Reference::State;
using Row = UI::Store::Element;

// Drives the store of a full game scene that the base fixture has already brought to the menu.
// Tests set coins or stored skin states, open the store, press rows, tabs or buttons through their
// handlers, and then compare the live values with Storage, the shown text and the recorded events.
// A stored skin state is 0 for locked or not saved, 1 for owned and 2 for worn. States written
// straight to Storage take effect after store().Reset(), so that call has to come before the store
// is opened.
class StoreTest : public ScreensFixture {
 protected:
  Store& store() { return *c->screens.store; }
  void SetCoins(int32_t coins) {
    // Saving as well keeps Storage in step with the live value, so a refused purchase can be
    // checked against both.
    c->counter->values.currency = coins;
    c->counter->Save();
  }
  void Open() {
    c->ChangeState(Controller::State::STORE, 0);
    Run(0.1);
  }
  void OpenBalls() {
    Open();
    store().OnTabBall();
    Run(0.1);
  }
  // Returns null for a skin that is not listed, which is how the tests tell that a locked epic
  // skin is hidden. The row belongs to the store and goes back to its pool when the store closes,
  // so don't keep it past OnBack.
  Row* RowOf(int32_t index) {
    for (Row* row : store().GetElements())
      if (row->reference && row->reference->Index == index) return row;
    return nullptr;
  }
  std::vector<int32_t> Listed() {
    std::vector<int32_t> out;
    for (Row* row : store().GetElements()) out.push_back(row->reference->Index);
    return out;
  }
  std::string BallTexture() {
    return c->character->gameObject()->GetComponent<Engine::MeshRenderer>()->material.texture;
  }
  // Clicks a control by its path, as the pointer would.
  void Click(const std::string& path) {
    Engine::GameObject* o = scene.Find(path);
    // Ends the helper before a null object is used; the calling test itself goes on. The click
    // below goes straight to the button, so it does not show whether something covers it on
    // screen.
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Corvel::Entities::Button>()->OnPointerClick();
  }
  std::string Message() {
    return c->screens.msgUi->txtMsg->gameObject()->GetComponent<Engine::Text>()->text;
  }
};

TEST_F(StoreTest, BuyingWithExactlyThePriceWearsTheSkinAndKeepsItAcrossARestart) {
  SetCoins(100);
  OpenBalls();
  ASSERT_NE(RowOf(1001), nullptr);
  EXPECT_EQ(RowOf(1001)->reference->price, 100);
  RowOf(1001)->OnAction();
  EXPECT_EQ(c->counter->values.currency, 0);
  EXPECT_EQ(store().GetReferenceByIndex(1001)->state, State::SELECTED);
  EXPECT_EQ(store().GetReferenceByIndex(1000)->state, State::NORMAL);
  // The newly worn skin is stored as 2 and the one it replaces drops to 1, so it stays owned.
  EXPECT_EQ(Storage::GetInt("store.element.1001.state"), 2);
  EXPECT_EQ(Storage::GetInt("store.element.1000.state"), 1);
  EXPECT_EQ(Storage::GetInt(Counter::kCurrency), 0);
  EXPECT_EQ(BallTexture(), "skin.1001");
  EXPECT_TRUE(RowOf(1001)->sel->gameObject()->activeSelf());
  EXPECT_FALSE(RowOf(1001)->actions.price.element->gameObject()->activeSelf());
  EXPECT_TRUE(RowOf(1000)->unSel->gameObject()->activeSelf());
  EXPECT_EQ(native.Count("ReportEvent:shop_click,5,1"), 1);

  // A second launch on the same storage: the skin is still owned and worn, the old one owned.
  Engine::Scene again;
  // The new controller has to get the purchase from Storage: the 2 saved for 1001 comes back as
  // SELECTED and the 1 saved for 1000 as NORMAL.
  Controller* c2 = SceneData::BuildGameScene(again);
  again.Start();
  Engine::HeadlessDriver(60, 6).Run(again, {});
  EXPECT_EQ(c2->screens.store->GetReferenceByIndex(1001)->state, State::SELECTED);
  EXPECT_EQ(c2->screens.store->GetReferenceByIndex(1000)->state, State::NORMAL);
  EXPECT_EQ(c2->character->gameObject()->GetComponent<Engine::MeshRenderer>()->material.texture,
            "skin.1001");
}

TEST_F(StoreTest, ARefusedPurchaseChangesNothingShakesTheSkinAndSaysSo) {
  SetCoins(99);
  OpenBalls();
  Row* row = RowOf(1001);
  ASSERT_NE(row, nullptr);
  const glm::vec2 home = row->home;
  row->OnAction();
  row->OnAction();  // a second press restarts the shake rather than adding to it
  EXPECT_EQ(c->counter->values.currency, 99);
  EXPECT_EQ(row->reference->state, State::LOCKED);
  EXPECT_EQ(Storage::GetInt("store.element.1001.state"), 0);
  EXPECT_EQ(store().GetReferenceByIndex(1000)->state, State::SELECTED);
  EXPECT_EQ(Message(), "Not enough coins");
  EXPECT_EQ(native.Count("ReportEvent:shop_click,5,1"), 2);
  Run(0.15);
  EXPECT_GT(std::abs(Helpers::GetPositionX(row->element) - home.x), 1.0f) << "shaking";
  Run(0.5);
  EXPECT_NEAR(Helpers::GetPositionX(row->element), home.x, 0.01f) << "at rest where it started";
  EXPECT_NEAR(Helpers::GetPositionY(row->element), home.y, 0.01f);
}

TEST_F(StoreTest, PressingTheWornOrAnOwnedSkin) {
  Storage::SetInt("store.element.1003.state", 1);  // owned, not worn
  // Makes the store read the state written above; without it 1003 would still be locked and the
  // press would be a purchase.
  store().Reset();
  OpenBalls();
  RowOf(1000)->OnAction();  // already worn: only its event
  EXPECT_EQ(store().GetReferenceByIndex(1000)->state, State::SELECTED);
  EXPECT_EQ(native.Count("ReportEvent:shop_click,5,0"), 1);
  RowOf(1003)->OnAction();  // owned: worn for free
  EXPECT_EQ(store().GetReferenceByIndex(1003)->state, State::SELECTED);
  EXPECT_EQ(store().GetReferenceByIndex(1000)->state, State::NORMAL);
  EXPECT_EQ(BallTexture(), "skin.1003");
  // Counts over all skins, so a third one left selected by the change would show up here too.
  int selected = 0;
  for (const auto& r : store().references) selected += r.state == State::SELECTED;
  EXPECT_EQ(selected, 1);
}

TEST_F(StoreTest, EpicSkinsAreListedOnlyOnceOwnedInTheirPlace) {
  // The skins of the content: every normal one is listed, an epic one only once owned.
  size_t normalSkins = 0, epicSkins = 0;
  for (const Store::Reference& r : store().GetReferences())
    ++(r.category == Store::Reference::Category::EPIC ? epicSkins : normalSkins);
  ASSERT_GE(epicSkins, 2u);
  OpenBalls();
  for (int32_t epic : {1016, 1017, 1018, 1019}) EXPECT_EQ(RowOf(epic), nullptr) << epic;
  EXPECT_EQ(Listed().size(), normalSkins);
  store().OnBack();
  Run(0.1);

  Storage::SetInt("store.element.1017.state", 1);
  Storage::SetInt("store.element.1000.state", 0);  // 0 keeps the state the skin was made with
  store().Reset();
  OpenBalls();
  const std::vector<int32_t> listed = Listed();
  // In the content's order, the owned epic skin in its place among the normal ones.
  std::vector<int32_t> expected;
  for (const Store::Reference& r : store().GetReferences())
    if (r.category != Store::Reference::Category::EPIC || r.Index == 1017)
      expected.push_back(r.Index);
  ASSERT_EQ(listed.size(), normalSkins + 1);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(store().GetReferenceByIndex(1000)->state, State::SELECTED);
  const auto count = store().GetElementsCount(Store::Reference::Category::EPIC);
  EXPECT_EQ(count.normal.size(), 1u);
  EXPECT_EQ(count.locked.size(), epicSkins - 1);
}

// The epic skins are given for levels won (content: 5, 10, 15 and 20): winning a race that
// reaches one of those counts lists the skin as owned, stored at once; a save that already has
// the levels gets them at start-up.
TEST_F(StoreTest, EpicSkinsAreGivenForTheLevelsWon) {
  struct Case {
    int32_t levelsWon;
    std::vector<int32_t> owned;
  };
  const Case cases[] = {{4, {}}, {5, {1016}}, {14, {1016, 1017}}, {20, {1016, 1017, 1018, 1019}}};
  for (const Case& k : cases) {
    for (int32_t epic : {1016, 1017, 1018, 1019}) {
      Storage::SetInt(Store::Reference::Key(epic), int32_t(State::LOCKED));
      store().GetReferenceByIndex(epic)->state = State::LOCKED;
    }
    // The race that wins the level: third place at the line.
    c->counter->values.track.current = k.levelsWon - 1;
    c->counter->booked = false;
    c->character->position = 3;
    c->counter->OnFinish();
    for (int32_t epic : {1016, 1017, 1018, 1019}) {
      const bool owned = std::find(k.owned.begin(), k.owned.end(), epic) != k.owned.end();
      EXPECT_EQ(store().GetReferenceByIndex(epic)->state == State::NORMAL, owned)
          << k.levelsWon << " won, skin " << epic;
      EXPECT_EQ(Storage::GetInt(Store::Reference::Key(epic)) == int32_t(State::NORMAL), owned)
          << "stored";
    }
  }
  // At start-up, from the saved levels alone.
  for (int32_t epic : {1016, 1017, 1018, 1019}) {
    Storage::SetInt(Store::Reference::Key(epic), int32_t(State::LOCKED));
    store().GetReferenceByIndex(epic)->state = State::LOCKED;
  }
  Storage::SetInt(Corvel::Application::Counter::kTrackCurrent, 10);
  store().Reset();
  EXPECT_EQ(store().GetReferenceByIndex(1017)->state, State::NORMAL);
  EXPECT_EQ(store().GetReferenceByIndex(1018)->state, State::LOCKED);
  OpenBalls();
  EXPECT_NE(RowOf(1016), nullptr);
  EXPECT_NE(RowOf(1017), nullptr);
  EXPECT_EQ(RowOf(1018), nullptr);
}

TEST_F(StoreTest, ItOpensOnItsFirstTabAndEachTabShowsAlone) {
  Open();
  struct Case {
    void (Store::*press)();
    Store::StoreTab tab;
  };
  // The store tab comes last because it is the one shown at the start: every press in this order
  // moves to a different tab, while a press on the current one does nothing.
  const Case cases[] = {{&Store::OnTabItem, Store::StoreTab::ITEM},
                        {&Store::OnTabBall, Store::StoreTab::BALL},
                        {&Store::OnTabStore, Store::StoreTab::STORE}};
  EXPECT_EQ(store().storeTab, Store::StoreTab::STORE);
  for (const Case& k : cases) {
    (store().*k.press)();
    EXPECT_EQ(store().storeTab, k.tab);
    EXPECT_EQ(store().tabStore->gameObject()->activeSelf(), k.tab == Store::StoreTab::STORE);
    EXPECT_EQ(store().tabItem->gameObject()->activeSelf(), k.tab == Store::StoreTab::ITEM);
    EXPECT_EQ(store().tabBall->gameObject()->activeSelf(), k.tab == Store::StoreTab::BALL);
    auto look = [](Corvel::Entities::Button* b) {
      return b->gameObject()->GetComponent<Engine::Image>()->sprite;
    };
    // Just the current tab's button may carry its "on" sprite; the other two must be back on
    // "off".
    EXPECT_EQ(look(store().buttons.buttonItem),
              k.tab == Store::StoreTab::ITEM ? store().spButtonItemOn : store().spButtonItemOff);
    EXPECT_EQ(look(store().buttons.buttonBall),
              k.tab == Store::StoreTab::BALL ? store().spButtonBallOn : store().spButtonBallOff);
    EXPECT_EQ(look(store().buttons.buttonStore),
              k.tab == Store::StoreTab::STORE ? store().spButtonStoreOn : store().spButtonStoreOff);
  }
  // The tab already shown: nothing happens.
  store().tabStore->gameObject()->SetActive(false);
  // The panel was hidden by hand as a probe. If the press did any switching work, it would show
  // the panel again.
  store().OnTabStore();
  EXPECT_FALSE(store().tabStore->gameObject()->activeSelf());
  // Leaving and coming back opens on the first tab again.
  store().OnTabItem();
  // Leaves from the items tab, so a remembered tab would be noticed on reopening.
  store().OnBack();
  Run(0.1);
  Open();
  EXPECT_EQ(store().storeTab, Store::StoreTab::STORE);
  EXPECT_EQ(native.Count("ReportEvent:shop_show,,"), 2);
  EXPECT_EQ(native.Count("ReportEvent:video_entrance_show,3,"), 2);
}

// Checks the scroll arithmetic alone, without a scene. The target puts the row 150 below the top
// of the view, clamped to the ends of the list. A way of 500 or more is taken in two moves, first
// 200 past the target and then back to it.
TEST(StoreScroll, TheGlideToARowAndItsTwoForms) {
  // List 2100 high in a view 1334 high: the list scrolls from 0 to 2100 - (1334 - 400) = 1166.
  struct Case {
    // Row positions count downwards as negative numbers, while scroll positions grow as the list
    // moves up, hence the change of sign between rowY and target.
    float rowY, current;
    float target;
    bool overshoot;
    float first;
  };
  // Row -750 gives 750 - 150 = 600, and since 600 is at least 500 the first move goes to 800. Row
  // -2250 would give 2100, is clamped to 1166 and first runs to 1366. From 1166 up to 0 the extra
  // 200 points the other way, to -200. Row 100 would give -250 and is clamped to 0.
  const Case cases[] = {
      {-150, 0, 0, false, 0},        // the first line: already there
      {-750, 0, 600, true, 800},     // 600 away: past it by 200, then back
      {-600, 0, 450, false, 450},    // within 500: straight there
      {-650, 0, 500, true, 700},     // exactly 500 away overshoots
      {-2250, 0, 1166, true, 1366},  // the last line: clamped to the end
      {-150, 1166, 0, true, -200},   // back up from the end overshoots above
      {-450, 400, 300, false, 300},  // up a little
      {100, 300, 0, false, 0},       // above the list: clamped to its top
  };
  // Without an overshoot `first` equals `target`, so the glide is a single move.
  for (const Case& k : cases) {
    const Store::ScrollPlan p = Store::PlanScroll(k.rowY, 2100, 1334, k.current);
    EXPECT_FLOAT_EQ(p.target, k.target) << k.rowY << " from " << k.current;
    EXPECT_EQ(p.overshoot, k.overshoot) << k.rowY << " from " << k.current;
    EXPECT_FLOAT_EQ(p.first, k.first) << k.rowY << " from " << k.current;
  }
  // A list shorter than its view never scrolls.
  EXPECT_FLOAT_EQ(Store::PlanScroll(-750, 600, 1334, 0).target, 0.0f);
}

TEST_F(StoreTest, TheListGlidesToTheWornSkinAndTheScrollViewWaits) {
  // Owning all four epic skins makes the list as long as it can be, with 1019 at its end.
  for (int32_t epic : {1016, 1017, 1018, 1019}) Storage::SetInt(Store::Reference::Key(epic), 1);
  Storage::SetInt(Store::Reference::Key(1019), 2);  // worn: the last row, far below
  // Skin 1000 starts as the worn one, so it is stored as merely owned to leave 1019 the single
  // worn skin.
  Storage::SetInt(Store::Reference::Key(1000), 1);
  store().Reset();
  OpenBalls();  // 0.1 s in: the glide has just begun
  Row* row = RowOf(1019);
  ASSERT_NE(row, nullptr);
  const float h =
      c->screens.store->gameObject()->GetComponent<Engine::RectTransform>()->rect().height();
  const float height =
      store().background->gameObject()->GetComponent<Engine::RectTransform>()->sizeDelta.y;
  // The expected stops come from the live layout rather than fixed numbers, so they follow changes
  // to the content. The 0 is the top of the list, where the glide begins.
  const Store::ScrollPlan plan = Store::PlanScroll(Helpers::GetPositionY(row), height, h, 0.0f);
  // Needed for the checks below: without an overshoot both stops would be the same position.
  ASSERT_TRUE(plan.overshoot);
  EXPECT_FALSE(store().scroll->enabled());
  EXPECT_EQ(store().scroll->movementType, Engine::ScrollRect::MovementType::Clamped);
  // About 1.15 s into the glide the list is near its first stop, hence the wide tolerance of 15.
  // Another 0.4 s brings it back to the target, and the scroll view is enabled and elastic again.
  Run(1.05);
  EXPECT_NEAR(Helpers::GetPositionY(store().background), plan.first, 15.0f) << "past the row";
  Run(0.4);
  EXPECT_NEAR(Helpers::GetPositionY(store().background), plan.target, 0.5f);
  EXPECT_TRUE(store().scroll->enabled());
  EXPECT_EQ(store().scroll->movementType, Engine::ScrollRect::MovementType::Elastic);
}

TEST_F(StoreTest, ItemOffersForCoinsAndForVideos) {
  struct Case {
    void (Store::*press)();
    int32_t coins, coinsAfter, shieldsGained, fliesGained;
  };
  const Case cases[] = {{&Store::OnBuyShield, 100, 0, 4, 0},
                        {&Store::OnBuyShield, 99, 99, 0, 0},
                        {&Store::OnBuyFly, 250, 150, 0, 2},
                        {&Store::OnBuyFly, 0, 0, 0, 0}};
  Open();
  store().OnTabItem();
  for (const Case& k : cases) {
    SetCoins(k.coins);
    const int32_t shields = c->counter->values.shield, flies = c->counter->values.fly;
    c->screens.msgUi->txtMsg->SetValue("");
    (store().*k.press)();
    EXPECT_EQ(c->counter->values.currency, k.coinsAfter);
    EXPECT_EQ(Storage::GetInt(Counter::kCurrency), k.coinsAfter);
    EXPECT_EQ(c->counter->values.shield - shields, k.shieldsGained);
    EXPECT_EQ(c->counter->values.fly - flies, k.fliesGained);
    EXPECT_EQ(Message(), k.coinsAfter == k.coins ? "Not enough coins" : "");
  }
  // The fly labels of the tab follow the stock.
  EXPECT_EQ(c->counter->texts.flyStore->gameObject()->GetComponent<Engine::Text>()->text,
            std::to_string(c->counter->values.fly));

  SetCoins(10);
  const int32_t flies = c->counter->values.fly;
  store().OnVideo();
  Platform::AdsManager::Instance().RewardedVideoCallBackSucc();
  EXPECT_EQ(c->counter->values.currency, 60);
  EXPECT_EQ(native.Count("ReportEvent:shop_click,1,"), 1);
  EXPECT_EQ(native.Count("ReportEvent:video_entrance_click,3,1"), 1);
  store().OnVideo();
  Platform::AdsManager::Instance().RewardedVideoCallBackFail();
  EXPECT_EQ(c->counter->values.currency, 60);
  EXPECT_EQ(native.Count("ReportEvent:video_entrance_click,3,2"), 1);
  store().OnFreeFly();
  Platform::AdsManager::Instance().RewardedVideoCallBackSucc();
  EXPECT_EQ(c->counter->values.fly, flies + 1);
}

// Each purchase is one commit holding the coins paid and everything bought: a game killed at
// any moment of it has either all of it on disk or none.
TEST_F(StoreTest, APurchaseIsOneCommitOfThePriceAndWhatItBuys) {
  struct Case {
    const char* what;
    std::function<void()> buy;
    std::vector<std::string> keys;  // changed by the purchase besides the coins
  };
  const std::vector<Case> cases = {
      {"shields", [this] { store().OnBuyShield(); }, {Counter::kShield}},
      {"flies", [this] { store().OnBuyFly(); }, {Counter::kFly}},
      {"a skin",
       [this] { RowOf(1001)->OnAction(); },
       {"store.element.1001.state", "store.element.1000.state"}},
  };
  OpenBalls();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetCoins(500);
    std::vector<std::vector<std::string>> commits;
    std::vector<std::string> set;
    Engine::Prefs::Instance().SetObserver(
        [&](const std::string& key, int32_t) { set.push_back(key); },
        [&] { commits.push_back(std::exchange(set, {})); });
    k.buy();
    Engine::Prefs::Instance().SetObserver(nullptr, nullptr);
    ASSERT_EQ(commits.size(), 1u);
    const auto& written = commits[0];
    EXPECT_NE(std::find(written.begin(), written.end(), Counter::kCurrency), written.end());
    for (const std::string& key : k.keys)
      EXPECT_NE(std::find(written.begin(), written.end(), key), written.end()) << key;
    EXPECT_LT(Storage::GetInt(Counter::kCurrency), 500);
  }
}

TEST_F(StoreTest, BackReturnsToTheScreenItCameFrom) {
  Open();
  EXPECT_TRUE(Active("Canvas/Store"));
  EXPECT_TRUE(Active("Canvas/Menu")) << "the menu stays under the store";
  Click("Canvas/Store/Buttons/Back");
  // No frame has run since the click, so the change back must happen within the click itself.
  EXPECT_EQ(c->state, Controller::State::MENU);
  EXPECT_FALSE(Active("Canvas/Store"));
  EXPECT_TRUE(store().GetElements().empty()) << "the rows went back to their pool";

  // The fly button without flies opens the items tab.
  c->counter->values.fly = 0;
  // With no fly to use, the press leads to where flies are sold. This is the exception to opening
  // on the first tab.
  c->screens.game->BtnUseFly();
  Run(0.1);
  EXPECT_EQ(c->state, Controller::State::STORE);
  EXPECT_EQ(store().storeTab, Store::StoreTab::ITEM);
  store().OnBack();
  Run(0.1);

  StartRace();
  // The same store is now entered from the finish screen, so going back must not lead to the menu
  // as it did above.
  c->ChangeState(Controller::State::FINISH, 0);
  Run(1.0);
  c->screens.finish->OnStore();
  Run(0.1);
  EXPECT_EQ(c->state, Controller::State::STORE);
  store().OnBack();
  Run(0.1);
  EXPECT_EQ(c->state, Controller::State::FINISH);
  EXPECT_TRUE(Active("Canvas/Finish"));
}

}  // namespace
}  // namespace Corvel::Application::Testing
