/*
 * Steps a sound's pitch up on each Update and restarts a tween timer that calls Reset after a
 * quiet spell.
 */
#include "framework/audio/AudioState.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Corvel {

// The timer is not copied: its callback holds the other record's `this`, which is also why the
// destructor must cancel it.
AudioState::AudioState(const AudioState& other)
    : pause(other.pause), pitch(other.pitch), index(other.index) {}

AudioState& AudioState::operator=(const AudioState& other) {
  if (this != &other) {
    CancelTimer();
    pause = other.pause;
    pitch = other.pitch;
    index = other.index;
  }
  return *this;
}

AudioState::~AudioState() { CancelTimer(); }

void AudioState::CancelTimer() {
  if (sequence) sequence->Kill();
  sequence = nullptr;
}

void AudioState::Reset() {
  pitch = 1.0;
  index = 0;
}

double AudioState::Update(double step) {
  pitch += step;
  index += 1;
  if (pause > 0.0) {
    CancelTimer();
    if (Engine::Scene* scene = Engine::Scene::Current()) {
      sequence = scene->tweens().Sequence();
      sequence->AppendInterval(static_cast<float>(pause));
      sequence->AppendCallback([this] { Reset(); });
    }
  }
  // Starting at pitch 1 with step 0.5, successive calls return 1, 1.5 and 2.
  return pitch - step;
}

}  // namespace Corvel
