/*
 * Turns the scene's queued pointer input into calls on IPointerHandler components. Process sorts
 * each event into Press, Drag or Release; each hit-tests the pixel, looks for handlers from the
 * hit object upwards and calls them through Deliver. Press stores the handlers that the rest of
 * the gesture uses, so Drag and Release depend on the state it leaves and run only while held_ is
 * set. Animators are advanced separately in the late stage.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// The nearest object wins, and within one object the first matching component. Active state is not
// checked here but in Alive, at delivery.
EventSystem::Handler EventSystem::Find(GameObject* from, PointerEventKind kind) {
  for (GameObject* g = from; g; g = g->parent()) {
    for (const auto& c : g->components()) {
      auto* h = dynamic_cast<IPointerHandler*>(c.get());
      if (h && c->enabled() && h->WantsPointerEvent(kind)) return Handler{h, c.get(), g};
    }
  }
  return {};
}

IPointerHandler* EventSystem::HandlerOf(GameObject* from, PointerEventKind kind,
                                        GameObject** object) {
  const Handler h = Find(from, kind);
  if (object) *object = h.object;
  return h.handler;
}

bool EventSystem::Alive(const Handler& h) {
  return h && h.component->enabled() && h.object->activeInHierarchy();
}

template <typename F>
void EventSystem::Deliver(const Handler& h, PointerEventKind kind, F&& call) {
  // Both conditions are tested again at delivery, because an earlier callback of the same event
  // (Enter before Down, say) may have disabled the handler or changed what it wants.
  if (Alive(h) && h.handler->WantsPointerEvent(kind)) call(*h.handler);
}

void EventSystem::OnInput(Scene& scene) {
  scene.input().Drain(events_);
  for (const PointerEvent& e : events_) Process(e);
  events_.clear();
}

void EventSystem::OnLateFrame(Scene& scene) {
  const auto dt = static_cast<float>(scene.time().deltaTime);
  const auto& list = animators_.Get(scene_);
  for (size_t i = 0; i < list.size(); ++i) {
    Animator* a = list[i];
    if (a->enabled() && a->gameObject() && a->gameObject()->activeInHierarchy()) a->Advance(dt);
  }
}

void EventSystem::Process(const PointerEvent& e) {
  Input& input = scene_.input();
  switch (e.type) {
    case PointerEvent::Type::Press:
      // Runs before the input state changes, so handlers hearing this release still see the old
      // pointer position.
      if (held_) Release(lastPosition_);
      input.pointerPosition = e.position;
      input.pointerHeld = true;
      Press(e.position);
      break;
    case PointerEvent::Type::Drag:
      input.pointerPosition = e.position;
      // Must precede the assignment below, since the delta is taken from lastPosition_: from (100,
      // 100) to (103, 104) it is (3, 4).
      if (held_) Drag(e.position);
      lastPosition_ = e.position;
      break;
    case PointerEvent::Type::Release:
      input.pointerPosition = e.position;
      input.pointerHeld = false;
      if (held_) Release(e.position);
      lastPosition_ = e.position;
      break;
  }
}

GameObject* EventSystem::Topmost(glm::vec2 pixels) {
  // hits_ is scratch space: during a press KeyFocus may call Hit, which refills it, so callers
  // keep just the returned object.
  raycaster_.RaycastAll(scene_, pixels, hits_);
  return hits_.empty() ? nullptr : hits_.front().object;
}

std::vector<RaycastHit> EventSystem::RaycastAll(glm::vec2 pixels) {
  std::vector<RaycastHit> out;
  raycaster_.RaycastAll(scene_, pixels, out);
  return out;
}

GameObject* EventSystem::Hit(glm::vec2 pixels) { return Topmost(pixels); }

std::optional<glm::vec2> EventSystem::ScreenCenter(const GameObject* object) {
  if (!object) return std::nullopt;
  const Canvas* canvas = Canvas::Of(*object);
  if (!canvas) return std::nullopt;
  return canvas->CanvasToScreen(RectTransform::FrameOf(*object).world().center());
}

// Reads the gesture state as it is at the call, so callers build the data before clearing whatever
// the handlers should still see.
PointerEventData EventSystem::MakeData(glm::vec2 pos, glm::vec2 delta, GameObject* hit) {
  PointerEventData d;
  d.position = pos;
  d.delta = delta;
  d.pressPosition = pressPosition_;
  d.pressed = pressedObject_;
  d.hit = hit;
  d.dragging = dragging_;
  const Canvas* canvas = nullptr;
  if (hit) canvas = Canvas::Of(*hit);
  if (!canvas && pressedObject_) canvas = Canvas::Of(*pressedObject_);
  if (!canvas) {
    const auto& all = raycaster_.OrderedCanvases(scene_);
    if (!all.empty()) canvas = all.front();
  }
  d.canvasPosition = canvas ? canvas->ScreenToCanvas(pos) : pos;
  return d;
}

void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& data) {
  const Handler now = Find(hit, PointerEventKind::Enter);
  // Handlers are compared, not hit objects, so moving between two children of one button sends
  // neither Exit nor Enter.
  if (now.handler == hover_.handler) return;
  const Handler old = hover_;
  hover_ = now;
  Deliver(old, PointerEventKind::Exit, [&](IPointerHandler& h) { h.OnPointerExit(data); });
  Deliver(now, PointerEventKind::Enter, [&](IPointerHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(glm::vec2 pos) {
  held_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  pressPosition_ = pos;
  lastPosition_ = pos;
  GameObject* hit = Topmost(pos);
  press_ = Find(hit, PointerEventKind::Down);
  drag_ = Find(hit, PointerEventKind::Drag);
  click_ = Find(hit, PointerEventKind::Click);
  pressedObject_ = press_ ? press_.object : click_.object;
  // Told before any handler runs, because KeyFocus hit-tests again and a callback could change the
  // screen.
  if (KeyFocus* focus = KeyFocus::Of(scene_)) focus->Pressed(click_.object);
  const PointerEventData data = MakeData(pos, glm::vec2(0.0f), hit);
  UpdateHover(hit, data);
  const Handler select = Find(hit, PointerEventKind::Select);
  // Over empty space the found handler is null: the selection is emptied and Deliver drops the
  // call.
  if (select.handler != selected_.handler) {
    selected_ = select;
    Deliver(select, PointerEventKind::Select, [&](IPointerHandler& h) { h.OnSelect(data); });
  }
  Deliver(press_, PointerEventKind::Down, [&](IPointerHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Drag(glm::vec2 pos) {
  const glm::vec2 delta = pos - lastPosition_;
  lastPosition_ = pos;
  GameObject* hit = Topmost(pos);
  UpdateHover(hit, MakeData(pos, delta, hit));
  const auto& canvases = raycaster_.OrderedCanvases(scene_);
  // Converts the threshold to pixels. With the default reference, a 375 x 667 screen has factor
  // 0.5, so 14 units become 7 pixels.
  const float scale = canvases.empty() ? 1.0f : canvases.front()->scaleFactor();
  if (!dragging_ && glm::length(pos - pressPosition_) >= dragThreshold * scale) {
    dragging_ = true;
    // If one handler takes both press and drag, the press survives and a click can still follow.
    if (drag_ && press_ && drag_.handler != press_.handler) {
      const Handler cancelled = press_;
      // Built before the press is cleared, so the cancelled handler's Up still names the pressed
      // object.
      const PointerEventData data = MakeData(pos, delta, hit);
      press_ = {};
      eligibleForClick_ = false;
      pressedObject_ = nullptr;
      Deliver(cancelled, PointerEventKind::Up, [&](IPointerHandler& h) { h.OnPointerUp(data); });
    }
  }
  if (dragging_) {
    // Built afresh because a cancel above changes the pressed object. The delta covers this event
    // alone, not the travel since the press.
    const PointerEventData data = MakeData(pos, delta, hit);
    Deliver(drag_, PointerEventKind::Drag, [&](IPointerHandler& h) { h.OnPointerDrag(data); });
  }
}

void EventSystem::Release(glm::vec2 pos) {
  const glm::vec2 delta = pos - lastPosition_;
  lastPosition_ = pos;
  GameObject* hit = Topmost(pos);
  const PointerEventData data = MakeData(pos, delta, hit);
  const Handler pressed = press_, click = click_;
  // A drag handler other than the pressed one (a scroll view under a button) hears the release
  // too, or it would think the finger still down.
  const Handler dragged = dragging_ && drag_.handler != pressed.handler ? drag_ : Handler{};
  // Decided before Up is delivered, so that callback cannot alter which handler counts as released
  // over.
  const bool clicks =
      eligibleForClick_ && click && Find(hit, PointerEventKind::Click).handler == click.handler;
  // Cleared before the callbacks, so a handler that feeds a new press to Process does not release
  // this one twice.
  held_ = false;
  dragging_ = false;
  eligibleForClick_ = false;
  press_ = drag_ = click_ = {};
  Deliver(pressed, PointerEventKind::Up, [&](IPointerHandler& h) { h.OnPointerUp(data); });
  Deliver(dragged, PointerEventKind::Up, [&](IPointerHandler& h) { h.OnPointerUp(data); });
  if (clicks)
    Deliver(click, PointerEventKind::Click, [&](IPointerHandler& h) { h.OnPointerClick(data); });
  const Handler old = hover_;
  // Emptying the hover lets the next press on the same handler send Enter again.
  hover_ = {};
  Deliver(old, PointerEventKind::Exit, [&](IPointerHandler& h) { h.OnPointerExit(data); });
  pressedObject_ = nullptr;
}

}  // namespace Engine
