/*
 * Lists the skin records as pooled rows, switches between the three tabs, and trades coins or
 * watched videos for goods through the controller's counter. A tab press goes through ShowTab,
 * which repaints the buttons and then refreshes the shield stock or, for the skin list, starts a
 * short delay that ends in a glide to the selected row. Rows and lookups work on the records in
 * references, so they see the same states. Reset loads those states first and then adds the skins
 * earned by levels won.
 */
#include "application/screens/Store.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Eased.h"
#include "application/screens/ScreenHelpers.h"
#include "application/ui/store/Element.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsEvents.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;
using Platform::AdsManager;
using Platform::AnalyticsEvents;
using Element = UI::Store::Element;

Store* Store::instance = nullptr;

namespace {

// A missing button or sprite leaves the present picture as it is.
void Look(Corvel::Entities::Button* button, const Store::SpritePtr& sprite) {
  if (!button || !sprite) return;
  if (auto* image = button->gameObject()->GetComponent<Engine::Image>()) image->sprite = sprite;
}

Engine::RectTransform* RectOf(Node* node) {
  return node ? node->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
}

}  // namespace

Store::~Store() {
  // A store created later may have taken over the pointer, so only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void Store::OnCreate() {
  Screen::OnCreate();
  instance = this;
  if (!elements || !background) return;
  // Counts the rows placed, not the records seen, so a skipped skin leaves no gap in the grid.
  int32_t listed = 0;
  for (Reference& r : references) {
    // Epic skins are listed only once owned.
    if (r.category == Reference::Category::EPIC && r.state == Reference::State::LOCKED) continue;
    auto* row = dynamic_cast<Element*>(elements->Create());
    if (!row) continue;
    row->gameObject()->SetParent(background->gameObject());
    // Named after the skin, so a script can press a row by its path.
    row->gameObject()->SetName("Element" + std::to_string(r.Index));
    const int32_t column = listed % columns, line = listed / columns;
    SetPosition(row,
                (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * rowWidth,
                -kFirstRow - static_cast<float>(line) * rowHeight);
    // The row is given the record's address, which is why references must not be resized while
    // rows are listed.
    row->SetReference(&r);
    ++listed;
  }
  if (Engine::RectTransform* content = RectOf(background)) {
    // Rounds up so that a part-filled last line counts: 7 rows in 3 columns give (7 + 2) / 3 = 3
    // lines, 900 units at a rowHeight of 300.
    const int32_t lines = (listed + columns - 1) / columns;
    content->sizeDelta.y = static_cast<float>(lines) * rowHeight;
  }
}

void Store::OnDestroy() {
  Screen::OnDestroy();
  if (elements) elements->Clear();
}

void Store::OnShow() {
  AdsManager::Instance().HideBanner();
  Screen::OnShow();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::ShopShow());
  AdsManager::Instance().ReportEvent(
      AnalyticsEvents::VideoEntranceShow(AnalyticsEvents::Entrance::STORE));
  storeTab = StoreTab::STORE;
  // Called directly because OnTabStore returns at once when storeTab is already STORE, which would
  // leave the buttons and tabs unpainted.
  ShowTab(StoreTab::STORE);
}

void Store::OnHide() { Screen::OnHide(); }

void Store::OnBack() {
  Hide();
  controller->ChangeState(Controller::State::NONE, 0);
}

void Store::OnTabStore() {
  if (storeTab == StoreTab::STORE) return;
  storeTab = StoreTab::STORE;
  ShowTab(storeTab);
}

void Store::OnTabItem() {
  if (storeTab == StoreTab::ITEM) return;
  storeTab = StoreTab::ITEM;
  ShowTab(storeTab);
}

void Store::OnTabBall() {
  // A press on the tab already open ends here, so it does not halt the list and pull a browsing
  // player back to the selected skin.
  if (storeTab == StoreTab::BALL) return;
  storeTab = StoreTab::BALL;
  ShowTab(storeTab);
}

void Store::ShowTab(StoreTab tab) {
  Look(buttons.buttonStore, tab == StoreTab::STORE ? spButtonStoreOn : spButtonStoreOff);
  Look(buttons.buttonItem, tab == StoreTab::ITEM ? spButtonItemOn : spButtonItemOff);
  Look(buttons.buttonBall, tab == StoreTab::BALL ? spButtonBallOn : spButtonBallOff);
  SetActive(tabStore, tab == StoreTab::STORE);
  SetActive(tabItem, tab == StoreTab::ITEM);
  SetActive(tabBall, tab == StoreTab::BALL);
  if (tab == StoreTab::ITEM) UpdateItems();
  if (tab == StoreTab::BALL) {
    // Stops leftover scrolling before the glide, which starts 0.1 s later; ScrollToSelected checks
    // the tab again because the player may have switched in between.
    if (scroll) scroll->StopMovement();
    Sequence({Delay(this, 0.1), Tweener_Misc::Finish(this, [this] { ScrollToSelected(); })});
  }
}

void Store::UpdateItems() {
  if (!controller->counter) return;
  controller->counter->UpdateData();
  if (shieldCount) shieldCount->SetData(std::vector<int32_t>{controller->counter->values.shield});
}

Store::ScrollPlan Store::PlanScroll(float rowY, float contentHeight, float viewHeight,
                                    float current) {
  ScrollPlan plan;
  // Never below 0, so a list shorter than its view stays at its top.
  const float highest = std::max(0.0f, contentHeight - (viewHeight - kHeader));
  // Rows have negative y, so the list moves up by -rowY less the first row's offset. For a row at
  // -1050 in a list 1500 high and a view of 1400, highest is 500 and the wanted 900 is cut to 500.
  // From 0 that is a distance of 500, which already overshoots, so the first stop is 700.
  plan.target = Math::Range(-kFirstRow - rowY, 0.0f, highest);
  const float distance = std::fabs(current - plan.target);
  plan.overshoot = distance >= kGlideLimit;
  plan.first = !plan.overshoot         ? plan.target
               : plan.target > current ? plan.target + kOvershoot
                                       : plan.target - kOvershoot;
  return plan;
}

void Store::ScrollToSelected() {
  if (storeTab != StoreTab::BALL || !background || !scroll) return;
  Element* selected = nullptr;
  for (Element* row : GetElements())
    if (row->reference && row->reference->state == Reference::State::SELECTED) selected = row;
  if (!selected) return;
  const Engine::RectTransform* content = RectOf(background);
  const Engine::RectTransform* view = gameObject()->GetComponent<Engine::RectTransform>();
  if (!content || !view) return;
  // The view's height in canvas units, the unit the list is laid out in.
  const ScrollPlan plan = PlanScroll(GetPositionY(selected), content->sizeDelta.y,
                                     view->rect().height(), GetPositionY(background));
  scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
  // The scroll view is switched off so that it does not move the content against the tween;
  // release turns it on again as the last step of either glide.
  scroll->SetEnabled(false);
  Engine::ScrollRect* view2 = scroll;
  auto release = [view2] {
    view2->movementType = Engine::ScrollRect::MovementType::Elastic;
    view2->SetEnabled(true);
  };
  // Drops an earlier glide so that two do not pull at the list together; the new sequence carries
  // its own release.
  background->StopTweens();
  if (plan.overshoot) {
    background->Sequence(
        {Eased(Move(background, 1.0, 0.0, plan.first, 0.0), Engine::Ease::InOutSine),
         Eased(Move(background, 0.3, 0.0, plan.target, 0.0), Engine::Ease::InSine),
         Tweener_Misc::Finish(background, release)});
  } else {
    background->Sequence(
        {Move(background, 0.5, 0.0, plan.target, 0.0), Tweener_Misc::Finish(background, release)});
  }
}

void Store::OnVideo() {
  Controller* c = controller;
  // The callback takes the controller by value and does not touch the store. The entrance event is
  // reported with either outcome, the coins only for a watched video.
  AdsManager::Instance().ShowRewardedVideo([c](bool watched) {
    if (watched) {
      c->counter->OnCoin(kVideoCoins);
      c->counter->Save();
      AdsManager::Instance().ReportEvent(AnalyticsEvents::ShopVideoWatched());
    } else {
      c->ShowMsg(Word(kNoVideo));
    }
    AdsManager::Instance().ReportEvent(
        AnalyticsEvents::VideoEntranceClick(AnalyticsEvents::Entrance::STORE, watched));
  });
}

void Store::OnBuyShield() {
  Counter* counter = controller->counter;
  // Exactly kShieldPrice coins are enough. The check comes before the transaction, so a refused
  // purchase changes nothing.
  if (counter->values.currency < kShieldPrice) {
    controller->ShowMsg(Word(kNotEnough));
    return;
  }
  {
    Storage::Transaction paid;  // the shields and their price reach the disk together
    counter->BuyShield(kShieldPack);
    counter->OnCoin(-kShieldPrice);
    counter->Save();
  }
  UpdateItems();
}

void Store::OnBuyFly() {
  Counter* counter = controller->counter;
  if (counter->values.currency < kFlyPrice) {
    controller->ShowMsg(Word(kNotEnough));
    return;
  }
  {
    Storage::Transaction paid;  // the flies and their price reach the disk together
    counter->BuyFly(kFlyPack);
    counter->OnCoin(-kFlyPrice);
    counter->Save();
  }
  UpdateItems();
}

void Store::OnFreeFly() {
  Controller* c = controller;
  Store* self = this;
  AdsManager::Instance().ShowRewardedVideo([c, self](bool watched) {
    if (!watched) {
      c->ShowMsg(Word(kNoVideo));
      return;
    }
    {
      Storage::Transaction granted;
      c->counter->BuyFly(1);
      c->counter->Save();
    }
    self->UpdateItems();
  });
}

void Store::Reset() {
  for (Reference& r : references) {
    // Set before the record reloads, so its store pointer is in place during Reset.
    r.store = this;
    r.Reset();
  }
  // Skins earned by levels won before (also by a save from an earlier version of the game).
  UnlockEarned(Storage::GetInt(Counter::kTrackCurrent));
}

bool Store::UnlockEarned(int32_t levelsWon) {
  bool any = false;
  for (Reference& r : references) {
    // Only locked skins qualify, so an owned or selected one is not put back to NORMAL. An
    // unlockLevel of 0 or less means levels do not earn the skin; with 10, the tenth win does.
    if (r.state != Reference::State::LOCKED || r.unlockLevel <= 0 || levelsWon < r.unlockLevel)
      continue;
    r.SetState(Reference::State::NORMAL, true);
    any = true;
  }
  if (any) Storage::Save();
  return any;
}

std::vector<Element*> Store::GetElements() {
  std::vector<Element*> rows;
  if (!elements) return rows;
  for (int32_t i = 0; i < elements->Count(); ++i)
    if (auto* row = dynamic_cast<Element*>(elements->Element(i))) rows.push_back(row);
  return rows;
}

Store::Count Store::GetElementsCount(Reference::Category category) {
  Count count;
  for (Reference& r : references) {
    // NONE stands for every category here. Selected skins land in normal, since only LOCKED is
    // counted apart.
    if (category != Reference::Category::NONE && r.category != category) continue;
    (r.state == Reference::State::LOCKED ? count.locked : count.normal).push_back(&r);
  }
  return count;
}

Store::Reference* Store::GetReferenceByIndex(int32_t index) {
  for (Reference& r : references)
    if (r.Index == index) return &r;
  return nullptr;
}

Store::Reference* Store::GetReferenceByState(Reference::State state) {
  for (Reference& r : references)
    if (r.state == state) return &r;
  return nullptr;
}

void Store::SetReference(int32_t index) {
  if (Reference* r = GetReferenceByIndex(index)) r->SetState(Reference::State::SELECTED, false);
}

void Store::ShowItems() {
  // Show must come first: OnShow resets the tab to STORE and would undo an earlier switch to ITEM.
  Show();
  OnTabItem();
}

}  // namespace Corvel::Application::Screens
