#include "apps/rollway/AutoplayStore.h"

#include <algorithm>
#include <optional>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/screens/Store.h"
#include "application/ui/store/Element.h"
#include "apps/rollway/ScriptPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace Rollway {
namespace {

using Corvel::Application::Screens::Store;
using State = Store::Reference::State;

constexpr int kWait = 30;      // frames between two actions, so each one is seen to land
constexpr int kGlide = 90;     // frames the list may take to glide to the worn skin
constexpr int kVideo = 330;    // frames a rewarded video takes to answer (5 s and a margin)
constexpr int kVideos = 1;     // coin videos a visit
constexpr int kGiveUp = 1800;  // frames after which a visit leaves whatever it was doing
constexpr int kMaxDrags = 10;
constexpr float kDragStep = 80.0f;  // pixels per drag event; four make one scroll
constexpr const char* kList = "Canvas/Store/tabBall/Scroll";

std::string RowPath(int32_t index) {
  return std::string(kList) + "/background/Element" + std::to_string(index);
}

}  // namespace

void StoreVisit::Begin(int64_t frame) {
  stage_ = Stage::Video;
  videos_ = 0;
  since_ = last_ = frame;
  attempts_ = 0;
  row_.clear();
  gesture_.clear();
  ++visits_;
}

bool StoreVisit::Click(const std::string& path) { return ClickObject(scene_, scene_.Find(path)); }

std::string StoreVisit::ChooseRow() {
  const Store* store = controller_.screens.store;
  if (!store || !controller_.counter) return {};
  const int32_t coins = controller_.counter->values.currency;
  // Only the rows the list shows: an epic skin not owned yet has none.
  std::vector<const Store::Reference*> listed;
  for (auto* row : const_cast<Store*>(store)->GetElements())
    if (row->reference) listed.push_back(row->reference);
  const Store::Reference* cheapest = nullptr;
  for (const auto* r : listed)
    if (r->state == State::LOCKED && (!cheapest || r->price < cheapest->price)) cheapest = r;
  if (cheapest && cheapest->price <= coins) return RowPath(cheapest->Index);
  // Nothing affordable: wear the next owned skin after the one worn, in list order.
  const auto worn = std::find_if(listed.begin(), listed.end(),
                                 [](const auto* r) { return r->state == State::SELECTED; });
  for (size_t k = 1; k <= listed.size(); ++k) {
    const size_t start = worn == listed.end() ? 0 : static_cast<size_t>(worn - listed.begin());
    const auto* r = listed[(start + k) % listed.size()];
    if (r->state == State::NORMAL) return RowPath(r->Index);
  }
  return cheapest ? RowPath(cheapest->Index) : std::string();  // refused: not enough coins
}

void StoreVisit::Scroll(const std::string& row) {
  const auto view = Engine::EventSystem::ScreenCenter(scene_.Find(kList));
  const auto at = Engine::EventSystem::ScreenCenter(scene_.Find(row));
  if (!view || !at) return;
  // A row below the middle of the view comes up when the finger moves up (y grows upwards).
  const float direction = at->y < view->y ? 1.0f : -1.0f;
  glm::vec2 p = *view;
  scene_.input().Push({Engine::PointerEvent::Type::Press, p});
  for (int i = 0; i < 4; ++i) {
    p.y += direction * kDragStep;
    gesture_.push_back({Engine::PointerEvent::Type::Drag, p});
  }
  gesture_.push_back({Engine::PointerEvent::Type::Release, p});
}

void StoreVisit::Step(int64_t frame) {
  if (stage_ == Stage::Done) return;
  if (!gesture_.empty()) {  // a drag in progress: one event per frame
    scene_.input().Push(gesture_.front());
    gesture_.erase(gesture_.begin());
    last_ = frame;
    return;
  }
  if (frame - last_ < kWait) return;
  if (frame - since_ > kGiveUp && stage_ != Stage::Back) stage_ = Stage::Back;
  last_ = frame;
  switch (stage_) {
    case Stage::Video:
      // A coin video each visit, waited out: enough coins for a skin now and then.
      if (Click("Canvas/Store/tabStore/Card/Video") && ++videos_ < kVideos) {
        last_ = frame + kVideo - kWait;
        return;
      }
      last_ = frame + kVideo - kWait;
      stage_ = Stage::BallTab;
      return;
    case Stage::BallTab:
      Click("Canvas/Store/Tabs/buttonBall");
      stage_ = Stage::Choose;
      last_ = frame + kGlide - kWait;  // let the list glide to the worn skin first
      return;
    case Stage::Choose:
      row_ = ChooseRow();
      stage_ = row_.empty() ? Stage::ItemTab : Stage::Reach;
      last_ = frame - kWait;  // no need to wait again
      return;
    case Stage::Reach: {
      const Engine::GameObject* press = scene_.Find(row_ + "/Press");
      auto* events = Engine::EventSystem::Of(scene_);
      const auto at = Engine::EventSystem::ScreenCenter(press);
      if (press && events && at && events->Hit(*at) == press) {
        Click(row_ + "/Press");
        stage_ = Stage::ItemTab;
      } else if (++attempts_ > kMaxDrags) {
        stage_ = Stage::ItemTab;
      } else {
        Scroll(row_);
      }
      return;
    }
    case Stage::ItemTab:
      Click("Canvas/Store/Tabs/buttonItem");
      stage_ = Stage::Fly;
      return;
    case Stage::Fly: {
      const auto* counter = controller_.counter;
      if (counter && counter->values.fly == 0 && counter->values.currency >= Store::kFlyPrice)
        Click("Canvas/Store/tabItem/Fly/Buy");
      stage_ = Stage::Back;
      return;
    }
    case Stage::Back:
      if (Click("Canvas/Store/Buttons/Back")) stage_ = Stage::Done;
      return;
    case Stage::Done:
      return;
  }
}

}  // namespace Rollway
