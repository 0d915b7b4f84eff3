/*
 * Drives the game scene's state machine and the work done each frame. ChangeState records the old
 * state in `p` and the new one in `state`, then hands the entry work to the Environment; Tick
 * reads the same pair to choose which Environment update to run. A short start sequence leads from
 * NONE into the menu, and on to the promotion calendar when that is due. The rest serves other
 * subsystems: clearing the track's pools, and reporting camera bounds, screen size and pointer
 * input.
 */
#include "application/Controller.h"

#include "application/Environment.h"
#include "application/screens/Msg.h"
#include "application/screens/Promotion.h"
#include "application/screens/ScreenHelpers.h"
#include "application/screens/Store.h"
#include "application/screens/Task.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "platform/AdsManager.h"

namespace Corvel::Application {

using namespace Corvel::Helpers;

namespace {

// Falls back to the current scene while the controller has no game object. One of the two must
// exist, since the result is a reference.
Engine::Scene& SceneOf(const Controller& c) {
  return c.gameObject() ? *c.gameObject()->scene() : *Engine::Scene::Current();
}

void ClearPool(Pool* pool) {
  if (pool) pool->Clear();
}

}  // namespace

void Controller::Elements::Figure::Add(const std::string& name, Pool* pool) {
  for (auto& [n, p] : entries)
    if (n == name) {
      // Overwrites in place, so a replaced figure keeps its position in the list and Names() and
      // Pools() still match index by index.
      p = pool;
      return;
    }
  entries.emplace_back(name, pool);
}

Pool* Controller::Elements::Figure::Find(const std::string& name) const {
  for (const auto& [n, p] : entries)
    if (n == name) return p;
  return nullptr;
}

// Searches by pointer; for a pool registered under two names, the earlier entry wins.
std::string Controller::Elements::Figure::NameOf(const Pool* pool) const {
  for (const auto& [n, p] : entries)
    if (p == pool) return n;
  return {};
}

std::vector<Pool*> Controller::Elements::Figure::Pools() const {
  std::vector<Pool*> out;
  for (const auto& entry : entries) out.push_back(entry.second);
  return out;
}

std::vector<std::string> Controller::Elements::Figure::Names() const {
  std::vector<std::string> out;
  for (const auto& entry : entries) out.push_back(entry.first);
  return out;
}

void Controller::Elements::Clear() {
  // `curDecoration` needs no entry here: PickDecoration points it at one of the four decoration
  // pools, which are listed. Null pools are skipped.
  for (Pool* pool : {bot, trampoline, dust, decoration, decoration1, decoration2, decoration3,
                     events, mileSign, plane.current, plane.finish, ball.trail, ball.info,
                     ball.destroyDecoration1, ball.destroyDecoration2, coin.elements,
                     coin.destroyDecoration1, boost.elements, boost.destroyDecoration1})
    ClearPool(pool);
  for (Pool* pool : figure.Pools()) ClearPool(pool);
  // `currency` belongs to the coin-gift popup and stays as it is.
}

void Controller::Elements::PickDecoration() {
  Pool* themes[] = {decoration, decoration1, decoration2, decoration3};
  // Copies a pointer, so the four theme pools must be assigned before this runs.
  curDecoration = themes[Math::Random(0, 3)];
}

const char* StateName(Controller::State state) {
  switch (state) {
    case Controller::State::NONE:
      return "NONE";
    case Controller::State::MENU:
      return "MENU";
    case Controller::State::GAME:
      return "GAME";
    case Controller::State::FINISH:
      return "FINISH";
    case Controller::State::REVIVE:
      return "REVIVE";
    case Controller::State::STORE:
      return "STORE";
    case Controller::State::PROMOTION:
      return "PROMOTION";
  }
  // Reached only by a value outside the enum. Without a default label, compilers can warn when a
  // new state has no name.
  return "UNKNOWN";
}

void Controller::OnStart() {
  Entity::OnStart();
  needShowMenu = true;
  state = State::NONE;

  elements.PickDecoration();

  // Every node of the scene has woken and started by the time this runs.
  Sequence({Delay(this, 0.01), Finish(this, [this] {
              // A first launch plays its first race; the calendar waits for the next launch,
              // whenever it comes: the last claim is dated a day back.
              const bool first = Storage::GetInt(Application::Screens::Promotion::kTime) == 0;
              if (first) {
                Storage::SetInt(Application::Screens::Promotion::kTime,
                                Times::Now() - Times::Days(1));
                Storage::Save();
              }
              ChangeState(State::MENU, 0);
              if (!first && screens.promotion && screens.promotion->State()) {
                // The menu has had no frame yet: its waiting track is laid first, so the ball
                // and the starting grid wait on the road under the calendar as in the menu.
                if (environment) environment->UpdateMenu();
                // Entered from MENU on purpose: `p` becomes MENU, so Tick keeps the menu's track
                // going and ChangeState(NONE) leads back there.
                ChangeState(State::PROMOTION, 0);
              }
            })});

  if (screens.store) screens.store->Reset();
}

void Controller::NoticeStorage() {
  const bool failing = Storage::SaveFailing();
  if (failing && !savesFailingShown_) ShowMsg(Application::Screens::Word(kNotSaving));
  // Follows the present condition, so one spell of failing saves gives one message, and saves that
  // recover and then fail again give another.
  savesFailingShown_ = failing;
  // The state is tested first, so the notice is not taken before the menu is up.
  if (state == State::MENU && Storage::TakeRecoveryNotice())
    ShowMsg(Application::Screens::Word(kRecovered));
}

void Controller::Tick() {
  Entity::Tick();
  NoticeStorage();
  if (!environment) return;
  switch (state) {
    case State::MENU:
      environment->UpdateMenu();
      break;
    case State::GAME:
      environment->UpdateGame();
      break;
    case State::FINISH:
      environment->UpdateFinish();
      break;
    case State::REVIVE:
      environment->UpdateRevive();
      break;
    case State::STORE:
    case State::PROMOTION:
      // A screen over the menu or the results: the track below goes on as it did there, so the
      // ball rolling on past the finish line never runs out of road.
      if (p == State::MENU)
        environment->UpdateMenu();
      else if (p == State::FINISH)
        environment->UpdateFinish();
      break;
    default:
      break;
  }
}

void Controller::OnPromotion(int32_t) {
  if (environment) environment->OnPromotion();
}

// For a 750 by 1334 screen and an orthographic size of 5, the aspect is about 0.562 and the box
// about 5.62 by 10. Without a main camera the box shrinks to a point; a zero height gives zero
// width instead of a division by zero.
glm::vec3 Controller::GetCameraBounds() {
  float s = 0.0f;
  if (cameras.main) {
    if (auto* camera = cameras.main->gameObject()->GetComponent<Engine::Camera>())
      s = camera->orthographicSize;
  }
  const float h = GetHeight();
  const float aspect = h > 0.0f ? GetWidth() / h : 0.0f;
  return {aspect * 2.0f * s, 2.0f * s, 0.0f};
}

glm::vec2 Controller::GetBoundsMax() {
  const glm::vec3 size = GetCameraBounds();
  return {size.x * 0.5f, size.y * 0.5f};
}

glm::vec2 Controller::GetBoundsMin() {
  const glm::vec3 size = GetCameraBounds();
  return {-size.x * 0.5f, -size.y * 0.5f};
}

float Controller::GetWidth() { return static_cast<float>(SceneOf(*this).screenWidth); }

float Controller::GetHeight() { return static_cast<float>(SceneOf(*this).screenHeight); }

// Control subtracts half of GetWidth() from this x, so both must stay in the same screen units.
glm::vec2 Controller::GetMousePosition() { return SceneOf(*this).input().pointerPosition; }

bool Controller::GetMouseState() { return SceneOf(*this).input().pointerHeld; }

void Controller::Reset() { elements.Clear(); }

// NONE means "go back": from STORE opened over FINISH, `next` becomes FINISH and `parameter` -1,
// so the results return without another interstitial. Afterwards `p` is STORE, as only one step of
// history is kept. Asking for the state already active does nothing, not even a notification.
void Controller::ChangeState(State next, int32_t parameter) {
  if (next == State::NONE) {
    next = p;
    parameter = -1;
  }
  if (next == state) return;
  // Both fields are set before any handler runs, because handlers read them: Counter::OnMenu
  // checks `p` to tell whether the player came from the results.
  p = state;
  state = next;
  if (onStateChanged) onStateChanged(p, state);
  if (!environment) return;

  switch (state) {
    case State::MENU:
      environment->OnMenu();
      break;
    case State::GAME:
      environment->OnGame();
      break;
    case State::FINISH:
      if (parameter == -1) {
        environment->OnFinish();
      } else {
        Environment* env = environment;
        // The callback ignores its flag, so the results open however the ad ended. `state` is
        // already FINISH, so Tick may run UpdateFinish before OnFinish. The captured Environment
        // must outlive the ad.
        Platform::AdsManager::Instance().ShowInterstitial([env](bool) { env->OnFinish(); });
      }
      break;
    case State::REVIVE:
      environment->OnRevive();
      break;
    case State::STORE:
      if (parameter == 2)
        environment->OnItem();
      else
        environment->OnStore();
      break;
    case State::PROMOTION:
      OnPromotion(parameter);
      break;
    default:
      break;  // stored without a handler
  }
}

void Controller::ShowMsg(const std::string& msg) {
  if (screens.msgUi) screens.msgUi->ShowMsg(msg);
}

void Controller::ChangeGameType(GameType type) {
  // Stored first, so the Environment's handler can read the new type.
  gameType = type;
  if (environment) environment->ChangeGameType();
}

void Controller::AddCoinAni(int32_t num) {
  if (screens.task) screens.task->AddCoinAni(num);
}

}  // namespace Corvel::Application
