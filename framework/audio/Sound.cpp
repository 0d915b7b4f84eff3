/*
 * Puts one file-local switch between callers and their audio sources, turning its 0 or 1 into a
 * State by a cast.
 */
#include "framework/audio/Sound.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioSwitch.h"

namespace Corvel {
namespace {
AudioSwitch g_switch("states.sound");
}

void Sound::Play(Engine::AudioSource* source, double volume, double pitch) {
  g_switch.Play(source, volume, pitch);
}

void Sound::Play(Engine::AudioSource* source) {
  // The null test must come first here, because the arguments read the source before the switch
  // makes its own test.
  if (source) g_switch.Play(source, source->volume, source->pitch);
}

void Sound::Play(Node* parent, Engine::AudioSource* source) { g_switch.Play(parent, source); }

void Sound::Stop(Engine::AudioSource* source) {
  if (source) source->Stop();
}

Sound::State Sound::GetState() { return static_cast<State>(g_switch.Get()); }

Sound::State Sound::ChangeState() { return static_cast<State>(g_switch.ToggleAndPauseAll()); }

void Sound::Reload() { g_switch.Reload(); }

}  // namespace Corvel
