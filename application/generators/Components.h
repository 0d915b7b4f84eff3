#pragma once
// A generator component: lays one kind of thing along the track and remembers, as a world z, where
// it lays the next one. The generator asks every component once per pass; a component lays while
// its next z is within the look-ahead of the main camera.
//
// Contract of every component:
//  - Create() first asks its own State() and does nothing unless it is true;
//  - a Create() that passed that check advances `position` by a positive amount, whether or not it
//    could place anything (this is what ends the generator's loop);
//  - State() has no side effects.
#include <string>

#include "engine/scene/Component.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::Generators {

class Components : public Engine::Component {
 public:
  std::string ClassName() const override { return "Components"; }

  // Prepares a new run: back to z 0.
  virtual void Reset();
  // Lays the next element(s) when State() allows; nothing here.
  virtual void Create();
  // True while the component wants to lay: active and its next z no farther than the generator's
  // look-ahead ahead of the main camera.
  virtual bool State();

  Controller* controller = nullptr;
  bool active = true;
  double position = 0.0;  // world z of the next element

 protected:
  // The generator's look-ahead (0 without a generator).
  double LookAhead() const;
  // The main camera's world z (0 without a camera).
  double CameraZ() const;
  // Active, and the next z is at most `lookAhead` ahead of the camera.
  bool Within(double lookAhead) const;
};

}  // namespace Corvel::Application::Generators
