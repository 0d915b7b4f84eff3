/*
 * A small state machine, advanced once per Update, turns held keys and swipe requests into press,
 * drag and release events. A running swipe comes first, then a real pointer, then a new swipe,
 * then steering.
 */
#include "engine/gl/KeyPointer.h"

#include <algorithm>

namespace Engine::Gl {

// The position can stay as it is because each new press sets it to the anchor.
void KeyPointer::Reset() {
  left_ = right_ = false;
  stick_ = 0.0f;
  steering_ = false;
  swipeRequested_ = false;
  swipeStep_ = 0;
}

void KeyPointer::Update(double dt, glm::vec2 screen, bool pointerHeld, Input& input) {
  using Type = PointerEvent::Type;
  const glm::vec2 anchor{screen.x * 0.5f, screen.y * 0.3f};
  if (swipeStep_ > 0) {
    // A swipe under way finishes before anything else starts.
    if (swipeStep_ < 3) {
      // On a screen 1000 high the drags go from 300 to 435 and then 570.
      position_.y += kSwipeRise * screen.y * 0.5f;
      input.Push({Type::Drag, position_});
      ++swipeStep_;
    } else {
      input.Push({Type::Release, position_});
      swipeStep_ = 0;
    }
    return;
  }
  if (pointerHeld) {
    swipeRequested_ = false;
    return;
  }
  if (swipeRequested_) {
    swipeRequested_ = false;
    // Ends the steering press first, so presses don't overlap.
    if (steering_) input.Push({Type::Release, position_});
    steering_ = false;
    position_ = anchor;
    input.Push({Type::Press, position_});
    swipeStep_ = 1;
    return;
  }
  const float dir =
      std::clamp((right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f) + stick_, -1.0f, 1.0f);
  if (left_ || right_ || stick_ != 0.0f) {
    if (!steering_) {
      steering_ = true;
      position_ = anchor;
      input.Push({Type::Press, position_});
    }
    // Opposite keys cancel out: the press stays down but no drag is sent.
    if (dir != 0.0f) {
      position_.x = std::clamp(position_.x + dir * kSteerSpeed * screen.x * static_cast<float>(dt),
                               0.0f, screen.x);
      input.Push({Type::Drag, position_});
    }
  } else if (steering_) {
    steering_ = false;
    input.Push({Type::Release, position_});
  }
}

}  // namespace Engine::Gl
