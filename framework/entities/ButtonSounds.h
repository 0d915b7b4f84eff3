#pragma once
// The sounds the buttons of a scene share. A button plays its own sound for an event when it has
// one (Button::audio); a click on a button that does something (it has click handlers) otherwise
// plays the scene's shared click from here. The scene builder adds this system once, so every
// button clicks however it was built.
#include "engine/scene/Scene.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Entities {

class ButtonSounds : public Engine::SceneSystem {
 public:
  // The scene's shared button sounds, or null when it has none.
  static ButtonSounds* Of(const Engine::Scene& scene) { return scene.GetSystem<ButtonSounds>(); }

  Engine::AudioSource* click = nullptr;
};

}  // namespace Corvel::Entities
