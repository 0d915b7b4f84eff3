#include "engine/audio/AudioSystem.h"

#include "engine/scene/GameObject.h"

namespace Engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
  // Sources join the first time they play, some in the middle of a race (a pooled piece's
  // sound): room for the game's few hundred, so joining does not grow the list then.
  sources_.reserve(512);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  for (AudioSource* s : sources_)
    if (s->state_ != AudioSource::State::Stopped) device_->Stop(*s);
  for (AudioSource* s : sources_) s->deviceHandle = -1;
  device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  for (AudioSource* s : sources_) {
    if (s->state_ == AudioSource::State::Stopped) continue;
    device_->Start(*s);
    if (s->state_ != AudioSource::State::Playing) device_->Pause(*s);
  }
}

void AudioSystem::Register(AudioSource* source) {
  if (source->system_ == this) return;
  source->system_ = this;
  sources_.push_back(source);
}

void AudioSystem::PauseAll() {
  paused_ = true;
  for (AudioSource* s : sources_) {
    if (s->state_ != AudioSource::State::Playing) continue;
    s->state_ = AudioSource::State::PausedBySwitch;
    device_->Pause(*s);
  }
}

void AudioSystem::ResumeAll() {
  paused_ = false;
  for (AudioSource* s : sources_) {
    if (s->state_ != AudioSource::State::PausedBySwitch) continue;
    s->state_ = AudioSource::State::Playing;
    device_->Resume(*s);
  }
}

void AudioSystem::OnLateFrame(Scene& scene) {
  const double dt = scene.time().unscaledDeltaTime;
  // By index: a source may be played for the first time from inside a device call.
  for (size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* s = sources_[i];
    if (s->state_ != AudioSource::State::Playing) continue;
    const GameObject* o = s->gameObject();
    if (!s->enabled() || !o || !o->activeInHierarchy()) {
      s->Stop();
      continue;
    }
    if (!s->Advance(dt)) device_->Update(*s);
  }
  if (listener_) {
    const Transform& t = listener_->transform();
    device_->SetListener(t.position(), t.forward());
  }
}

}  // namespace Engine
