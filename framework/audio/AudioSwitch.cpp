#include "framework/audio/AudioSwitch.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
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
  Load();
  value_ = value_ == 1 ? 0 : 1;
  Storage::SetInt(key_, value_);
  Storage::Save();
  return value_;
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
