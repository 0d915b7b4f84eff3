/*
 * Keeps a source's state and position and passes changes on to the audio system's device. The
 * position is counted here from frame time, not read back from the device, so a source also ends
 * on a silent one. Play looks up and joins the system; the other methods use the one remembered by
 * then.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

AudioSystem* AudioSource::System() {
  if (system_) return system_;
  const GameObject* o = gameObject();
  AudioSystem* s = o && o->scene() ? AudioSystem::Of(*o->scene()) : nullptr;
  if (s) s->Register(this);
  return s;
}

void AudioSource::Play() {
  const GameObject* o = gameObject();
  if (!clip || !enabled() || !o || !o->activeInHierarchy()) return;
  AudioSystem* sys = System();
  // A paused source is stopped too, so the device gets a Stop before each new Start.
  if (sys && state_ != State::Stopped) sys->device().Stop(*this);
  time_ = 0.0;
  state_ = sys && sys->paused() ? State::PausedBySwitch : State::Playing;
  if (!sys) return;
  sys->device().Start(*this);
  // Started first, so that ResumeAll later resumes something the device already knows.
  if (state_ == State::PausedBySwitch) sys->device().Pause(*this);
}

void AudioSource::Stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  time_ = 0.0;
  if (system_) system_->device().Stop(*this);
}

void AudioSource::Pause() {
  if (state_ == State::Playing) {
    state_ = State::Paused;
    if (system_) system_->device().Pause(*this);
  } else if (state_ == State::PausedBySwitch) {
    state_ = State::Paused;  // already silent on the device
  }
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  if (system_ && system_->paused()) {
    state_ = State::PausedBySwitch;
    return;
  }
  state_ = State::Playing;
  if (system_) system_->device().Resume(*this);
}

void AudioSource::SetTime(double seconds) {
  const double len = clip ? clip->length() : 0.0;
  time_ = std::clamp(seconds, 0.0, len);
}

bool AudioSource::Advance(double dt) {
  const double len = clip ? clip->length() : 0.0;
  time_ += dt * std::max(0.0, static_cast<double>(pitch));
  if (time_ < len) return false;
  if (loop && len > 0.0) {
    // Keeps the overshoot: a 2 s clip that reaches 2.1 s goes on at 0.1 s.
    time_ = std::fmod(time_, len);
    return false;
  }
  Stop();
  return true;
}

}  // namespace Engine
