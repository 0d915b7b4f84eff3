#include "framework/audio/Music.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "framework/Node.h"
#include "framework/audio/AudioSwitch.h"

namespace Corvel {
namespace {
AudioSwitch g_switch("states.music");
}

void Music::Play(Engine::AudioSource* source, double volume, double pitch) {
  if (!source || GetState() != State::ENABLE) return;
  source->volume = static_cast<float>(volume);
  source->pitch = static_cast<float>(pitch);
  source->Play();
}

void Music::Play(Node* parent, Engine::AudioSource* source) {
  if (!source || GetState() != State::ENABLE) return;
  if (parent && parent->gameObject() && source->gameObject()) {
    source->gameObject()->transform().SetPosition(parent->gameObject()->transform().position());
  }
  source->Play();
}

void Music::Stop(Engine::AudioSource* source) {
  if (source) source->Stop();
}

Music::State Music::GetState() { return static_cast<State>(g_switch.Get()); }

Music::State Music::ChangeState() {
  const State next = static_cast<State>(g_switch.Toggle());
  AudioSwitch::PauseAllSources(next == State::DISABLE);
  return next;
}

void Music::Reload() { g_switch.Reload(); }

}  // namespace Corvel
