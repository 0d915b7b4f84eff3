#pragma once
// Turns the keyboard (and a gamepad's stick) into the pointer gestures the game understands, so it
// can be played without a mouse: holding left or right, or tilting the stick, presses at the
// screen's lower middle and drags sideways while held (releasing when no steering key is held any
// more); the swipe key makes a quick upward swipe (press, two drags up by 27% of the screen's
// height in all, release over three frames). The gestures are pushed into the engine's input like
// real touches. While a real pointer is held the keyboard stays out of its way.
#include <glm/glm.hpp>

#include "engine/scene/Input.h"

namespace Engine::Gl {

class KeyPointer {
 public:
  static constexpr float kSteerSpeed = 0.8f;  // screen widths per second
  static constexpr float kSwipeRise = 0.27f;  // screen heights

  void SetLeft(bool held) { left_ = held; }
  void SetRight(bool held) { right_ = held; }
  // A stick's sideways tilt from -1 (full left) to 1: steers at that share of the full speed.
  void SetStick(float x) { stick_ = x < -1.0f ? -1.0f : x > 1.0f ? 1.0f : x; }
  void Swipe() { swipeRequested_ = true; }
  // Drops every gesture in progress without sending its release (the window lost focus).
  void Reset();

  // Pushes this frame's events; `pointerHeld` says a real mouse or finger is down.
  void Update(double dt, glm::vec2 screen, bool pointerHeld, Input& input);

  bool active() const { return steering_ || swipeStep_ > 0; }

 private:
  bool left_ = false, right_ = false;
  float stick_ = 0.0f;
  bool steering_ = false;
  glm::vec2 position_{0.0f};
  bool swipeRequested_ = false;
  int swipeStep_ = 0;  // 0 idle, else the next step of the swipe
};

}  // namespace Engine::Gl
