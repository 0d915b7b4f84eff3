#pragma once
// The game's sounds and its race music, synthesized once per run from content/sounds.json (no
// audio file is shipped; every sound the game plays is listed there). Builders ask for a use of a
// sound and get an audio source on an object of their own, with the sound the data names for
// that use (its `uses`; by default the sound of the use's own name). The uses:
//   ball:      "collision", "boost", "destroy", "fly"
//   bots:      "botDestroy" (a computer ball crashing)
//   pieces:    "coin", "sign"
//   interface: "button" (every button's click), "select" (a skin put on, a revive taken),
//              "error" (a refusal, with the message banner), "reward" (coins flying to the
//              counter)
//   world:     "music" (loops)
#include <string>

#include "application/content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"

namespace Corvel::Application::SceneData {

// A new object named `objectName` (empty: the use's name) under `holder`, carrying an audio
// source with the clip, volume and loop of the sound the use plays. Not played.
Engine::AudioSource* AddGameSound(Engine::Scene& scene, Engine::GameObject* holder,
                                  const std::string& sound, const std::string& objectName = "");

// The scene's one source of an interface sound, on an object named after the use under the
// root object "UI Audio" (made on first use). Screens share it: a sound started again restarts.
Engine::AudioSource* UiSound(Engine::Scene& scene, const std::string& sound);
// Gives every button of the scene the shared "button" click (see Corvel::Entities::ButtonSounds).
void AddButtonSounds(Engine::Scene& scene);

}  // namespace Corvel::Application::SceneData
