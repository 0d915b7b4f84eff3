#pragma once
// A person's eyes and hand on the built-in player's steering: an obstacle counts only once it is
// out of the fog (`sight` ahead) and `reaction` seconds have passed, and the finger slides sideways
// no faster than `fingerSpeed`, and not exactly where it is meant to go: it wanders off by an
// error that grows with how fast the way it follows swerves (`wobble`) and settles over a few
// frames. The built-in
// player steers with it in its human-like mode, so it meets the obstacles as a person would.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Maths.h"

namespace Rollway {

class HumanTouch {
 public:
  struct Settings {
    double reaction = 0.25;    // seconds from making an obstacle out to the finger moving
    float fingerSpeed = 2085;  // fastest sideways drag, in canvas units a second
    float sight = 100;         // how far ahead obstacles are made out through the fog
    float wobble = 0.0f;       // the finger's error added each frame, per unit its way swerves
    uint64_t seed = 1;         // the wobble's draws: the same seed, the same hand
  };

  HumanTouch(Settings settings, int fps)
      : s_(settings), fps_(fps > 0 ? fps : 60), state_(settings.seed * 2 + 1) {}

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

  // The finger's error this frame, for a way that swerves `moved` this frame (any unit; the error
  // is in the same): each frame the error keeps 0.8 of itself and gains a draw of spread
  // `wobble` x moved.
  float Wobble(float moved) {
    error_ = 0.8f * error_ + s_.wobble * std::abs(moved) * Normal();
    return error_;
  }

  const Settings& settings() const { return s_; }

 private:
  // A standard normal draw (Box-Muller over a 64-bit xorshift), the same on every machine.
  float Normal() {
    auto uniform = [this] {
      state_ ^= state_ << 13, state_ ^= state_ >> 7, state_ ^= state_ << 17;
      return (static_cast<double>(state_ >> 11) + 0.5) / 9007199254740992.0;
    };
    const double u = uniform(), v = uniform();
    return static_cast<float>(std::sqrt(-2.0 * Engine::Maths::Log(u)) *
                              Engine::Maths::Cos(6.283185307179586 * v));
  }

  Settings s_;
  int fps_;
  uint64_t state_;
  float error_ = 0.0f;
};

}  // namespace Rollway
