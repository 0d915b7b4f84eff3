#pragma once
// A rising pitch for a sound that repeats: each Update counts one sound and returns the pitch to
// play it at, `step` higher than the previous one; once `pause` seconds pass without a sound, the
// series falls back to pitch 1. The fall-back timer is a tween sequence on the current scene's
// tween manager, restarted at each sound.
//
// The record owns its timer: destroying it cancels the timer, and a copy starts without one.
#include <cstdint>

#include "engine/tween/Tween.h"

namespace Corvel {

class AudioState {
 public:
  AudioState() = default;
  AudioState(const AudioState& other);
  AudioState& operator=(const AudioState& other);
  ~AudioState();

  // pitch = 1, index = 0 (the pending timer is left running; it would only do the same).
  void Reset();
  // Counts a sound and returns the pitch to play it at (the pitch before this call's increase).
  double Update(double step);

  double pause = 0.0;         // seconds without a sound before the fall-back; 0: never
  double pitch = 1.0;         // the pitch the next sound gets
  int32_t index = 0;          // sounds counted since the last fall-back
  Engine::TweenPtr sequence;  // the pending fall-back timer

 private:
  void CancelTimer();
};

}  // namespace Corvel
