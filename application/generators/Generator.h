#pragma once
// Drives track generation. Its components are the children of its object, in child order (each
// child carries one Components). Once per frame every component lays what it wants, in
// interleaved passes, until none wants more: so the track always reaches the look-ahead ahead of
// the camera, however far the camera moved since the last frame.
#include <string>

#include "application/Entity.h"

namespace Corvel::Application::Generators {

class Components;

class Generator : public Entity {
 public:
  std::string ClassName() const override { return "Generator"; }

  // A new run: Reset, then the player's ball is created and placed at (0, 0.5, 10).
  virtual void OnMenu();
  // Empties every pool of the registry, then resets every component in child order.
  virtual void Reset();
  virtual void UpdateMenu();
  virtual void UpdateFinish();
  virtual void UpdateGame();
  virtual void UpdateRevive();
  // The generation loop: passes over all components until no State() is true.
  virtual void UpdateComponents();

  // The component of child `index` (the first one on the child), or empty.
  Generators::Components* ComponentAt(size_t index) const;

  // How far ahead of the main camera's z the components lay by default (content/track.json).
  float distance = 150.0f;
};

}  // namespace Corvel::Application::Generators
