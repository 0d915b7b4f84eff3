#pragma once
// A person's eyes and hand on the built-in player's steering: an obstacle counts only once it is
// out of the fog (`sight` ahead) and `reaction` seconds have passed, and the finger slides sideways
// no faster than `fingerSpeed`. The built-in player steers with it in its human-like mode, so it
// meets the obstacles as a person would.
#include <algorithm>

namespace Rollway {

class HumanTouch {
 public:
  struct Settings {
    double reaction = 0.25;    // seconds from making an obstacle out to the finger moving
    float fingerSpeed = 2085;  // fastest sideways drag, in canvas units a second
    float sight = 100;         // how far ahead obstacles are made out through the fog
  };

  HumanTouch(Settings settings, int fps) : s_(settings), fps_(fps > 0 ? fps : 60) {}

  // How far ahead the person plans at forward `speed`: what came out of the fog less what the
  // ball rolls while they react.
  float LookAhead(float speed) const {
    return std::max(10.0f, s_.sight - speed * static_cast<float>(s_.reaction));
  }

  // The finger's next x (window pixels) on its way from `from` to `to`: at most one frame's worth
  // of the speed limit, with `pixels` window pixels to a canvas unit.
  float Step(float from, float to, float pixels = 1.0f) const {
    const float most = s_.fingerSpeed * pixels / static_cast<float>(fps_);
    return from + std::clamp(to - from, -most, most);
  }

  // Sideways world units a second the ball can be steered at, for `scale` canvas units of finger
  // travel per world unit.
  float LateralSpeed(float scale) const { return scale > 0.0f ? s_.fingerSpeed / scale : 0.0f; }

  const Settings& settings() const { return s_; }

 private:
  Settings s_;
  int fps_;
};

}  // namespace Rollway
