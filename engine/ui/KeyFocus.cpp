#include "engine/ui/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

namespace {

bool Within(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* g = object; g; g = g->parent())
    if (g == ancestor) return true;
  return false;
}

Rect ToPixels(const Canvas& canvas, const Rect& r) {
  return Rect{canvas.CanvasToScreen(r.min), canvas.CanvasToScreen(r.size)};
}

Rect PixelRect(const GameObject& object) {
  const Canvas* canvas = Canvas::Of(object);
  const Rect r = RectTransform::FrameOf(object).world();
  return canvas ? ToPixels(*canvas, r) : r;
}

// The handler on `object` that takes the key focus, or null.
const IPointerHandler* FocusHandler(const GameObject& object) {
  for (const auto& c : object.components()) {
    const auto* h = dynamic_cast<const IPointerHandler*>(c.get());
    if (h && c->enabled() && h->TakesKeyFocus()) return h;
  }
  return nullptr;
}

const FocusStop* StopOf(const GameObject& object) {
  const auto* s = object.GetComponent<FocusStop>();
  return s && s->enabled() ? s : nullptr;
}

GameObject* MaskAbove(const GameObject& object) {
  for (GameObject* g = object.parent(); g; g = g->parent())
    if (const auto* m = g->GetComponent<RectMask>(); m && m->enabled()) return g;
  return nullptr;
}

// The gap between two intervals, 0 when they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax) {
  return std::max({0.0f, bMin - aMax, aMin - bMax});
}

}  // namespace

// What makes an object a stop, in one place for the walk over the screens and for the check of
// the focused object: a button (or a surface stop) with a size, not marked to be skipped.
std::optional<KeyFocus::Candidate> KeyFocus::MakeCandidate(GameObject& o, GameObject* mask) {
  const FocusStop* stop = StopOf(o);
  const IPointerHandler* handler = FocusHandler(o);
  if ((stop && stop->skip) || !(handler || (stop && stop->surface))) return std::nullopt;
  const Rect rect = PixelRect(o);
  if (rect.size.x < 1.0f || rect.size.y < 1.0f) return std::nullopt;
  return Candidate{&o,   handler, handler ? nullptr : stop->surface,
                   mask, rect,    stop && stop->preferred};
}

void KeyFocus::Collect(GameObject& o, GameObject* mask, std::vector<Candidate>& out) {
  if (const auto* m = o.GetComponent<RectMask>(); m && m->enabled()) mask = &o;
  if (auto c = MakeCandidate(o, mask == &o ? nullptr : mask)) out.push_back(*c);
  for (GameObject* child : o.children())
    if (child->activeSelf()) Collect(*child, mask, out);
}

bool KeyFocus::OnTop(const Candidate& c) {
  EventSystem* events = EventSystem::Of(scene_);
  if (!events) return false;
  if (c.mask) {
    // Scrolled content counts wherever it is, while its viewport is on top.
    const GameObject* hit = events->Hit(PixelRect(*c.mask).center());
    return hit && Within(hit, c.mask);
  }
  GameObject* hit = events->Hit(c.rect.center());
  if (!hit) return false;
  if (c.handler) return EventSystem::HandlerOf(hit, PointerEventKind::Click) == c.handler;
  GameObject* reached = nullptr;
  EventSystem::HandlerOf(hit, PointerEventKind::Down, &reached);
  return reached == c.surface;
}

namespace {

// Reading order: rows from the top (window pixels have y up), a row being the rectangles whose
// centres lie within half a height of its first one; left to right within a row.
template <typename T, typename RectOf>
void ReadingOrder(std::vector<T>& items, RectOf rectOf) {
  std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
    return rectOf(a).center().y > rectOf(b).center().y;
  });
  for (size_t first = 0; first < items.size();) {
    size_t end = first + 1;
    const Rect top = rectOf(items[first]);
    while (end < items.size() && top.center().y - rectOf(items[end]).center().y <
                                     0.5f * std::min(top.size.y, rectOf(items[end]).size.y))
      ++end;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first),
                     items.begin() + static_cast<std::ptrdiff_t>(end), [&](const T& a, const T& b) {
                       return rectOf(a).center().x < rectOf(b).center().x;
                     });
    first = end;
  }
}

}  // namespace

std::vector<KeyFocus::Stop> KeyFocus::Stops() {
  std::vector<Candidate> all;
  for (Canvas* canvas : canvases_.OrderedCanvases(scene_))
    Collect(*canvas->gameObject(), nullptr, all);
  // The stops of a scroll view take the view's place in the reading order, and keep their own
  // order inside it however far it is scrolled.
  struct Unit {
    Rect rect;
    GameObject* mask;
    std::vector<Stop> stops;
  };
  std::vector<Unit> units;
  for (const Candidate& c : all) {
    if (!OnTop(c)) continue;
    const Stop stop{c.object, c.rect, c.preferred};
    auto same = std::find_if(units.begin(), units.end(),
                             [&c](const Unit& u) { return c.mask && u.mask == c.mask; });
    if (same != units.end()) {
      same->stops.push_back(stop);
      continue;
    }
    units.push_back(Unit{c.mask ? PixelRect(*c.mask) : c.rect, c.mask, {stop}});
  }
  ReadingOrder(units, [](const Unit& u) { return u.rect; });
  std::vector<Stop> stops;
  for (Unit& u : units) {
    ReadingOrder(u.stops, [](const Stop& st) { return st.rect; });
    stops.insert(stops.end(), u.stops.begin(), u.stops.end());
  }
  return stops;
}

bool KeyFocus::IsStop(const GameObject* object) {
  if (!object || !object->activeInHierarchy() || !Canvas::Of(*object)) return false;
  auto* o = const_cast<GameObject*>(object);
  const auto c = MakeCandidate(*o, MaskAbove(*o));
  return c && OnTop(*c);
}

void KeyFocus::Remember(GameObject* object) {
  if (!object) return;
  left_.erase(std::remove(left_.begin(), left_.end(), object), left_.end());
  left_.push_back(object);
  if (left_.size() > kRemembered) left_.erase(left_.begin());
}

GameObject* KeyFocus::Fallback(const std::vector<Stop>& stops, bool* remembered) {
  if (remembered) *remembered = false;
  if (stops.empty()) return nullptr;
  auto has = [&stops](const GameObject* o) {
    return std::any_of(stops.begin(), stops.end(), [o](const Stop& s) { return s.object == o; });
  };
  for (auto it = left_.rbegin(); it != left_.rend(); ++it)
    if (has(*it)) {
      if (remembered) *remembered = true;
      return *it;
    }
  for (const Stop& s : stops)
    if (s.preferred) return s.object;
  return stops.front().object;
}

void KeyFocus::Focus(GameObject* object) {
  if (object == focused_) return;
  Remember(focused_);
  focused_ = object;
}

void KeyFocus::Pressed(GameObject* object) {
  if (!object || !IsStop(object)) return;
  Focus(object);
  placed_ = false;
}

bool KeyFocus::Move(FocusMove move) {
  const std::vector<Stop> stops = Stops();
  if (stops.empty()) return false;
  shown = true;
  const auto at = std::find_if(stops.begin(), stops.end(),
                               [this](const Stop& s) { return s.object == focused_; });
  if (at == stops.end()) {
    Focus(Fallback(stops));
    ScrollIntoView(focused_);
    return true;
  }
  const auto n = static_cast<std::ptrdiff_t>(stops.size());
  const std::ptrdiff_t i = at - stops.begin();
  GameObject* next = nullptr;
  if (move == FocusMove::Next) {
    next = stops[static_cast<size_t>((i + 1) % n)].object;
  } else if (move == FocusMove::Previous) {
    next = stops[static_cast<size_t>((i + n - 1) % n)].object;
  } else {
    // The nearest stop beyond the focus in that direction: distance along it, plus twice the
    // sideways gap between the two rectangles (none when they overlap sideways), plus a little of
    // the sideways distance between centres, so the stop straight ahead wins among equals.
    const glm::vec2 dir = move == FocusMove::Left    ? glm::vec2(-1.0f, 0.0f)
                          : move == FocusMove::Right ? glm::vec2(1.0f, 0.0f)
                          : move == FocusMove::Up    ? glm::vec2(0.0f, 1.0f)
                                                     : glm::vec2(0.0f, -1.0f);
    const int along = dir.x != 0.0f ? 0 : 1, across = 1 - along;
    const Rect from = at->rect;
    // Stops whose centre lies past the focus's edge first; a stop beside a tall or wide focus only
    // when there are none.
    const float edge = dir[along] > 0.0f ? from.max()[along] : from.min[along];
    for (const float past : {edge, from.center()[along]}) {
      float best = std::numeric_limits<float>::max();
      for (const Stop& s : stops) {
        if (s.object == focused_) continue;
        const float beyond = (s.rect.center()[along] - past) * dir[along];
        if (beyond <= 0.5f) continue;
        const float ahead = (s.rect.center()[along] - from.center()[along]) * dir[along];
        const float gap =
            Gap(from.min[across], from.max()[across], s.rect.min[across], s.rect.max()[across]);
        const float score =
            ahead + 2.0f * gap + 0.1f * std::fabs(s.rect.center()[across] - from.center()[across]);
        if (score < best) {
          best = score;
          next = s.object;
        }
      }
      if (next) break;
    }
  }
  if (next) {
    Focus(next);
    ScrollIntoView(next);
  }
  placed_ = false;
  return true;
}

bool KeyFocus::Submit() {
  EventSystem* events = EventSystem::Of(scene_);
  if (!events) return false;
  const std::vector<Stop> stops = Stops();
  shown = true;
  const bool onStop = std::any_of(stops.begin(), stops.end(),
                                  [this](const Stop& s) { return s.object == focused_; });
  if (!onStop) {
    const auto preferred =
        std::find_if(stops.begin(), stops.end(), [](const Stop& s) { return s.preferred; });
    if (preferred == stops.end()) {
      if (!stops.empty()) Focus(Fallback(stops));
      return false;
    }
    Focus(preferred->object);
  }
  ScrollIntoView(focused_);
  const glm::vec2 at = PixelRect(*focused_).center();
  events->Process({PointerEvent::Type::Press, at});
  events->Process({PointerEvent::Type::Release, at});
  return true;
}

bool KeyFocus::FocusedRect(Rect& out) {
  if (!focused_ || !IsStop(focused_)) return false;
  out = PixelRect(*focused_);
  return true;
}

void KeyFocus::ScrollIntoView(GameObject* object) {
  if (!object) return;
  for (GameObject* g = object->parent(); g; g = g->parent()) {
    auto* scroll = g->GetComponent<ScrollRect>();
    if (!scroll || !scroll->content || !Within(object, scroll->content->gameObject())) continue;
    scroll->ShowRect(RectTransform::FrameOf(*object).world(), margin * 2.0f);
    return;
  }
}

void KeyFocus::PlaceIndicator() {
  if (!indicator) return;
  Rect r;
  bool show = active && shown && FocusedRect(r);
  const Canvas* canvas = show ? Canvas::Of(*indicator) : nullptr;
  auto* rect = indicator->GetComponent<RectTransform>();
  // A stop scrolled partly out of its viewport is not ringed over what lies around the view.
  if (show && focused_) {
    if (GameObject* mask = MaskAbove(*focused_)) {
      const Rect view = PixelRect(*mask);
      show = r.min.x >= view.min.x - 1.0f && r.min.y >= view.min.y - 1.0f &&
             r.max().x <= view.max().x + 1.0f && r.max().y <= view.max().y + 1.0f;
    }
  }
  if (show && canvas && rect) {
    const glm::vec2 min = canvas->ScreenToCanvas(r.min) - glm::vec2(margin);
    const glm::vec2 size = canvas->ScreenToCanvas(r.size) + glm::vec2(2.0f * margin);
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(min);
  }
  const bool on = show && canvas && rect;
  if (indicator->activeSelf() != on) indicator->SetActive(on);
}

void KeyFocus::OnLateFrame(Scene&) {
  if (active && shown) {
    if (!IsStop(focused_)) {
      const std::vector<Stop> stops = Stops();
      bool remembered = false;
      if (GameObject* f = Fallback(stops, &remembered)) {
        Focus(f);
        placed_ = !remembered;
      }
    } else if (placed_) {
      // A focus the game placed goes on to the screen's preferred stop once that shows (the
      // results' next race comes in after the rest).
      const std::vector<Stop> stops = Stops();
      const auto preferred =
          std::find_if(stops.begin(), stops.end(), [](const Stop& s) { return s.preferred; });
      if (preferred != stops.end() && preferred->object != focused_) {
        Focus(preferred->object);
        placed_ = false;
      }
    }
  }
  PlaceIndicator();
}

}  // namespace Engine
