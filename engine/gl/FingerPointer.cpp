/*
 * Turns touches keyed by finger id into the press, drag and release events of a single pointer.
 * The finger list keeps touch order and its last entry is the leader, so a handover releases one
 * finger before pressing the next.
 */
#include "engine/gl/FingerPointer.h"

#include <algorithm>

namespace Engine::Gl {

using Type = PointerEvent::Type;

void FingerPointer::Down(int64_t id, glm::vec2 p, Input& input) {
  const bool known = std::any_of(fingers_.begin(), fingers_.end(),
                                 [id](const auto& finger) { return finger.first == id; });
  if (known || (held() && !input.multiTouch)) return;
  // Released where the old leader was last seen, since p belongs to the new finger.
  if (held()) input.Push({Type::Release, fingers_.back().second});
  fingers_.emplace_back(id, p);
  leader_ = id;
  input.Push({Type::Press, p});
}

void FingerPointer::Move(int64_t id, glm::vec2 p, Input& input) {
  auto held = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const auto& finger) { return finger.first == id; });
  if (held == fingers_.end()) return;
  // Followers are tracked too, because a takeover presses at the position stored here.
  held->second = p;
  if (id == leader_) input.Push({Type::Drag, p});
}

void FingerPointer::Up(int64_t id, glm::vec2 p, Input& input) {
  auto held = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const auto& finger) { return finger.first == id; });
  if (held == fingers_.end()) return;
  fingers_.erase(held);
  if (id != leader_) return;
  input.Push({Type::Release, p});
  if (fingers_.empty()) return;
  leader_ = fingers_.back().first;
  input.Push({Type::Press, fingers_.back().second});
}

}  // namespace Engine::Gl
