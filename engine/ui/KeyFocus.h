#pragma once
// The key focus: with the keys or a gamepad the player moves a visible focus between the buttons
// of what is on top and presses the focused one. Add one per scene, after the EventSystem:
// `scene.AddSystem<KeyFocus>(scene)`.
//
// A stop of the focus is an element the pointer could press now: a pointer handler that takes the
// focus (IPointerHandler::TakesKeyFocus, a button that reacts), on an active object with a
// rectangle, that a press at the centre of its rectangle reaches (so whatever lies over it, a
// popup's backdrop, hides it from the keys as it hides it from the finger). Below a RectMask (the
// viewport of a scroll view) a stop counts wherever it is scrolled, as long as the viewport itself
// is on top: moving there scrolls it into view. A FocusStop component adds elements that take no
// press themselves (a hint over the play area, whose tap reaches the play area), makes a stop the
// one a screen starts on, or leaves a button out (a backdrop that takes presses anywhere).
//
// Moves are spatial: the nearest stop in that direction (among those whose centre lies past the
// focus's edge, when there are any), the stops straight ahead first; Next
// and Previous go through the stops in reading order (top to bottom, left to right) and wrap.
// With no focus (or a focus no longer on top), a move takes the focus to the screen's preferred
// stop, else to the first, without moving on. A press of the pointer on a stop moves the focus
// there. While `active` and `shown`, the focus follows what is on top each frame: when its stop
// goes (a popup opened over it, or closed with it), it returns to the last stop it left that is on
// top again, else to the preferred or first stop; a focus put there so moves on to the preferred
// stop when that shows later, until the player moves it. The `indicator` object (the ring the game
// draws) is placed over the focused stop, in its canvas, and shown only then.
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusMove.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIRaycaster.h"

namespace Engine {

class GameObject;
class IPointerHandler;

// How the key focus treats an element (see KeyFocus).
class FocusStop : public Component {
 public:
  std::string ClassName() const override { return "FocusStop"; }

  // An element that takes no press itself is a stop while a press at its centre reaches the
  // handler on this object (the play area under the menu's hint).
  GameObject* surface = nullptr;
  bool preferred = false;  // the stop a screen starts on
  bool skip = false;       // never a stop, though it takes presses
};

class KeyFocus : public SceneSystem {
 public:
  explicit KeyFocus(Scene& scene) : scene_(scene) {}

  static KeyFocus* Of(const Scene& scene) { return scene.GetSystem<KeyFocus>(); }

  struct Stop {
    GameObject* object = nullptr;
    Rect rect;  // in window pixels, where it is drawn (scrolled out of view included)
    bool preferred = false;
  };

  // Every stop now, in reading order.
  std::vector<Stop> Stops();
  // Whether `object` is a stop now.
  bool IsStop(const GameObject* object);

  // Moves the focus; false when there is no stop at all.
  bool Move(FocusMove move);
  // Taps the focused stop as a finger would (a press and a release at its centre, through the
  // EventSystem), after scrolling it into view. Without a focus it taps the preferred stop when
  // the screen has one (the menu's "tap to play"), else only shows the focus on the first stop.
  // False when nothing was tapped.
  bool Submit();

  GameObject* focused() const { return focused_; }
  // Puts the focus on `object` (a stop, or null for none).
  void Focus(GameObject* object);
  // A press of the pointer on `object` (the handler that takes the click): the focus goes there
  // when it is a stop.
  void Pressed(GameObject* object);

  // The focus's place in window pixels; empty when nothing is focused.
  bool FocusedRect(Rect& out);

  // Off: the keys steer instead (a race), nothing is focused or drawn.
  bool active = true;
  // The keys were used: the focus is drawn and follows what is on top.
  bool shown = false;
  // The ring drawn over the focused stop (a child of a canvas's root): placed over the stop's
  // rectangle grown by `margin` canvas units on each side, active only while it is shown.
  GameObject* indicator = nullptr;
  float margin = 8.0f;

  void OnLateFrame(Scene& scene) override;

 private:
  struct Candidate {
    GameObject* object;
    const IPointerHandler* handler;  // the handler a press must reach, or null for a surface
    GameObject* surface;
    GameObject* mask;  // the nearest RectMask above, or null
    Rect rect;         // window pixels
    bool preferred;
  };
  static std::optional<Candidate> MakeCandidate(GameObject& o, GameObject* mask);
  void Collect(GameObject& o, GameObject* mask, std::vector<Candidate>& out);
  bool OnTop(const Candidate& c);
  // The stop to start on: the last one left that is on top again (`remembered` then says so),
  // else the preferred, else the first; null when there is none.
  GameObject* Fallback(const std::vector<Stop>& stops, bool* remembered = nullptr);
  void Remember(GameObject* object);
  // Scrolls the scroll view around `object` (if any) so that it is in view.
  void ScrollIntoView(GameObject* object);
  void PlaceIndicator();

  Scene& scene_;
  UIRaycaster canvases_;
  GameObject* focused_ = nullptr;
  bool placed_ = false;            // the focus was put there by the game, not by the player
  std::vector<GameObject*> left_;  // stops the focus left, the latest last (a few)
  static constexpr size_t kRemembered = 8;
};

}  // namespace Engine
