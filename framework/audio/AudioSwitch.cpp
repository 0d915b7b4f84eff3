/*
 * Holds a two-state value in memory in front of the stored one and lets it decide whether a source
 * may start. Reads pass through Load, which asks the store once until Reload clears the flag,
 * while a toggle is written out at once. The playing methods test the switch before touching the
 * source, so a refused call leaves its volume, pitch and position as they were.
 */
#include "framework/audio/AudioSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Node.h"
#include "framework/Storage.h"

namespace Corvel {

void AudioSwitch::Load() {
  if (loaded_) return;
  value_ = Storage::GetInt(key_) == 1 ? 1 : 0;
  loaded_ = true;
}

int32_t AudioSwitch::Get() {
  Load();
  return value_;
}

int32_t AudioSwitch::Toggle() {
  // Without this, a toggle as the first use would flip the default 0 instead of the stored value.
  Load();
  value_ = value_ == 1 ? 0 : 1;
  Storage::SetInt(key_, value_);
  Storage::Save();
  return value_;
}

void AudioSwitch::Play(Engine::AudioSource* source, double volume, double pitch) {
  if (!source || Get() != 0) return;
  source->volume = static_cast<float>(volume);
  source->pitch = static_cast<float>(pitch);
  source->Play();
}

void AudioSwitch::Play(Node* parent, Engine::AudioSource* source) {
  if (!source || Get() != 0) return;
  if (parent && parent->gameObject() && source->gameObject()) {
    source->gameObject()->transform().SetPosition(parent->gameObject()->transform().position());
  }
  source->Play();
}

int32_t AudioSwitch::ToggleAndPauseAll() {
  const int32_t next = Toggle();
  PauseAllSources(next == 1);
  return next;
}

void AudioSwitch::PauseAllSources(bool pause) {
  Engine::Scene* scene = Engine::Scene::Current();
  Engine::AudioSystem* audio = scene ? Engine::AudioSystem::Of(*scene) : nullptr;
  if (!audio) return;
  if (pause) {
    audio->PauseAll();
  } else {
    audio->ResumeAll();
  }
}

}  // namespace Corvel
