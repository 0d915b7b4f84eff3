/*
 * Puts audio sources on scene objects, filled from the entries of the sound bank. AddGameSound
 * makes a new source at each call, while UiSound first looks for one under a shared holder.
 * AddButtonSounds takes its click through UiSound, so it shares that source too.
 */
#include "application/scene/SoundPrefabs.h"

#include "engine/scene/GameObject.h"
#include "framework/entities/ButtonSounds.h"

namespace Corvel::Application::SceneData {

Engine::AudioSource* AddGameSound(Engine::Scene& scene, Engine::GameObject* holder,
                                  const std::string& sound, const std::string& objectName) {
  const SoundBank::Entry& entry = Sounds().Get(sound);
  Engine::GameObject* o = scene.CreateObject(objectName.empty() ? sound : objectName, holder);
  auto* source = o->AddComponent<Engine::AudioSource>();
  source->clip = entry.clip;
  source->volume = entry.volume;
  source->loop = entry.loop;
  return source;
}

Engine::AudioSource* UiSound(Engine::Scene& scene, const std::string& sound) {
  constexpr const char* kHolder = "UI Audio";
  // The path, such as "UI Audio/error", identifies the shared source. An object found there
  // without an AudioSource does not count, and a new one is then added under the holder.
  if (Engine::GameObject* o = scene.Find(std::string(kHolder) + "/" + sound))
    if (auto* source = o->GetComponent<Engine::AudioSource>()) return source;
  Engine::GameObject* holder = scene.Find(kHolder);
  if (!holder) holder = scene.CreateObject(kHolder);
  return AddGameSound(scene, holder, sound);
}

void AddButtonSounds(Engine::Scene& scene) {
  // An existing system is reused, so a repeated call only sets its click again.
  auto* shared = Corvel::Entities::ButtonSounds::Of(scene);
  if (!shared) shared = scene.AddSystem<Corvel::Entities::ButtonSounds>();
  shared->click = UiSound(scene, "button");
}

}  // namespace Corvel::Application::SceneData
