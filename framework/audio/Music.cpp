/*
 * Forwards music requests to one file-local switch, whose 0 or 1 becomes a State by a plain cast.
 * Stop goes straight to the source, so it works even while the switch is off.
 */
#include "framework/audio/Music.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioSwitch.h"

namespace Corvel {
namespace {
AudioSwitch g_switch("states.music");
}

void Music::Play(Engine::AudioSource* source, double volume, double pitch) {
  g_switch.Play(source, volume, pitch);
}

void Music::Play(Node* parent, Engine::AudioSource* source) { g_switch.Play(parent, source); }

void Music::Stop(Engine::AudioSource* source) {
  if (source) source->Stop();
}

Music::State Music::GetState() { return static_cast<State>(g_switch.Get()); }

Music::State Music::ChangeState() { return static_cast<State>(g_switch.ToggleAndPauseAll()); }

void Music::Reload() { g_switch.Reload(); }

}  // namespace Corvel
