#pragma once
// The game's side of the key focus (Engine::KeyFocus): whether the keys and the pad move a focus
// between buttons or steer, and the ring drawn round the focused button.
//
// The keys move the focus wherever buttons are on top: the menu, the store, the calendar, the
// results, the revive offer, a paused race and every popup. In a race they steer and fly, as they
// always did. The menu's "tap to play" hint is a stop whose press is a tap on the play area, and
// the one the menu starts on, so Enter (or the pad's A) starts a race from the menu at once.
#include <string>

#include "application/Entity.h"

namespace Engine {
class Scene;
class GameObject;
}  // namespace Engine

namespace Corvel::Application::SceneData {
class ContentReader;
}

namespace Corvel::Application::UI {

class Focus : public Entity {
 public:
  std::string ClassName() const override { return "Corvel.Application.UI.Focus"; }

  // Builds the ring from `entry` (content/ui.json "focus": the ring's colour, its dark edge, its
  // width and the margin round the button) as the canvas's last child, so it is drawn over
  // everything, and the node that drives the focus.
  static Focus* Build(Engine::Scene& scene, Controller& c, Engine::GameObject* canvas,
                      const SceneData::ContentReader& entry);

  // The keys move the focus (true) or steer the ball (false: a race under way, not paused, no
  // popup over it).
  bool Navigating() const;

  void OnStart() override;
  // Tells the engine's focus whether the keys move it now.
  void Tick() override;

  Engine::GameObject* ring = nullptr;
};

}  // namespace Corvel::Application::UI
