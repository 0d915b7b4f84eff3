/*
 * Plays script steps into a running scene. Steps are pulled one at a time from a source into a
 * single pending slot, so the next one can be inspected before its frame comes. Apply takes it out
 * once it is due and turns it into pointer events, a native message or a callback. Click targets
 * and the controller are looked up when their step is applied, so they need not exist earlier;
 * when the lookup fails, a warning is left and the run goes on.
 */
#include "apps/rollway/ScriptPlayer.h"

#include <memory>

#include "application/Controller.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/CurrencyPromotion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "platform/AdsManager.h"

namespace Rollway {

ScriptPlayer::ScriptPlayer(Engine::Scene& scene, std::vector<ScriptStep> steps, NativeSink native)
    : scene_(scene), native_(std::move(native)) {
  auto list = std::make_shared<std::vector<ScriptStep>>(std::move(steps));
  // std::function needs a copyable callable, so the list sits behind a shared pointer. Steps are
  // moved out as they are handed over, which makes this source good for one pass.
  source_ = [list, next = size_t{0}](ScriptStep& step) mutable {
    if (next >= list->size()) return false;
    step = std::move((*list)[next++]);
    return true;
  };
}

// Repeated calls keep the same step until Apply clears havePending_. Once the source reports its
// end, ended_ stops it from being asked again.
bool ScriptPlayer::Peek() {
  if (havePending_) return true;
  if (ended_ || !source_) return false;
  havePending_ = source_(pending_);
  ended_ = !havePending_;
  return havePending_;
}

bool ScriptPlayer::finished() { return !Peek(); }

void ScriptPlayer::Apply(int64_t frame) {
  // Only the front step is compared, so script order wins over frame numbers: with frames 5, 9, 7,
  // Apply(7) plays the first alone and the last waits for Apply(9).
  while (Peek() && pending_.frame <= frame) {
    const ScriptStep s = std::move(pending_);
    // Cleared before the step is handled, so a callback that calls finished() looks at the step
    // after this one.
    havePending_ = false;
    using K = ScriptStep::Kind;
    switch (s.kind) {
      case K::Press:
      case K::Drag:
      case K::Release: {
        Engine::PointerEvent e = ToPointerEvent(s);
        if (toScreen) e.position = toScreen(s.x, s.y);
        scene_.input().Push(e);
        break;
      }
      case K::Click:
        Click(s);
        break;
      case K::Native:
        if (native_)
          native_(s.message);
        else
          warnings.Warn("native messages with no native side",
                        name + ": no native side to deliver '" + s.message + "' to");
        break;
      case K::Open:
        Open(s);
        break;
      case K::Back:
        if (onBack) onBack();
        break;
      case K::Pause:
        if (onPause) onPause();
        break;
      case K::Focus:
        if (onFocus) onFocus(s.focused);
        break;
      case K::Resize:
        if (onResize) onResize(s.width, s.height);
        break;
      case K::Quit:
        // Only a flag: the loop goes on, and later steps due at this frame are still applied.
        quit_ = true;
        break;
      case K::Move:
        if (onMove) onMove(s.move);
        break;
      case K::Enter:
        if (onEnter) onEnter();
        break;
    }
  }
}

bool ClickObject(Engine::Scene& scene, const Engine::GameObject* target) {
  if (!target || !target->activeInHierarchy()) return false;
  const std::optional<glm::vec2> centre = Engine::EventSystem::ScreenCenter(target);
  if (!centre) return false;
  scene.input().Push({Engine::PointerEvent::Type::Press, *centre});
  scene.input().Push({Engine::PointerEvent::Type::Release, *centre});
  return true;
}

void ScriptPlayer::Open(const ScriptStep& step) {
  // Told before the lookup, so the step is reported even when no popup opens.
  if (onOpen) onOpen(step);
  const Engine::GameObject* root = scene_.Find("Controller");
  auto* c = root ? root->GetComponent<Corvel::Application::Controller>() : nullptr;
  if (!c) {
    warnings.Warn("popups with no game", name + ": frame " + std::to_string(step.frame) +
                                             ": no game to open '" + step.popup + "' in");
    return;
  }
  if (step.popup == "present" && c->popups.present)
    c->popups.present->Show(step.value);
  else if (step.popup == "promotion" && c->popups.promotion)
    c->popups.promotion->Show(step.value);
  else if (step.popup == "leaderboard")
    Corvel::Platform::AdsManager::Instance().ShowLeaderboard();
}

void ScriptPlayer::Click(const ScriptStep& step) {
  const Engine::GameObject* target = scene_.Find(step.target);
  if (ClickObject(scene_, target)) return;
  const std::string at = name + ": frame " + std::to_string(step.frame) + ": ";
  if (!target || !target->activeInHierarchy())
    warnings.Warn("clicks on missing objects",
                  at + "no active object '" + step.target + "' to click");
  else
    warnings.Warn("clicks off the canvas", at + "'" + step.target + "' is not on a canvas");
}

}  // namespace Rollway
