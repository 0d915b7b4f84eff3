#pragma once
// Touch steering. A press on the play area starts a race from the menu. During a race a sideways
// drag steers the player's ball (relative steering: the finger's first position anchors the ball's
// x, and the ball follows the finger's horizontal movement), the main camera slides and rolls with
// the ball, and a quick upward swipe spends a fly. Finger travel is measured in the canvas's
// units, so the same share of the screen steers the same at every window size.
//
// Control sits on a full-screen input surface under the screens: the engine's event system hands
// it the press, drag and release of every touch that no button above took. Every drag event sets
// a new target; each frame the ball moves a fixed step towards it, so it arrives `factor` frames
// after the finger stopped.
#include <glm/glm.hpp>
#include <string>

#include "application/Entity.h"
#include "engine/ui/IPointerHandler.h"

namespace Corvel::Application {

class Control : public Entity, public Engine::IPointerHandler {
 public:
  // The ball's lateral limit in world units.
  static constexpr float kLimitX = 4.5f;
  // A fly swipe is faster than this (physics-clock seconds) ...
  static constexpr double kSwipeTime = 0.7;
  // ... and travels farther than this upwards (canvas units).
  static constexpr float kSwipeDistance = 278.0f;
  // Steering this far sideways (world units: the finger's sideways travel summed over one touch
  // from its press, however slowly the finger or a key moves it) counts as having learnt to steer.
  static constexpr float kSteeredDistance = 1.0f;
  // Arrival tolerance, as a fraction of a step, for the rounding of the countdown.
  static constexpr float kArrival = 1e-3f;
  // The one log line of the game: written for every fly swipe.
  static constexpr const char* kSwipeLog = "=======沿着Y轴正方向移动=====";

  std::string ClassName() const override { return "Control"; }

  // Press, release and drag on the input surface.
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  virtual void OnPointerMove();
  // Recomputes the steering target from the pointer.
  virtual void OnPointerUpdate();
  // Moves the ball towards the target and the camera with it.
  void Tick() override;

  // The engine's pointer events, routed to the handlers above. Clicks, hovers and selection are
  // not steering and are declined, so they reach nothing here.
  bool WantsPointerEvent(Engine::PointerEventKind kind) const override;
  void OnPointerDown(const Engine::PointerEventData&) override { OnPointerDown(); }
  void OnPointerUp(const Engine::PointerEventData&) override { OnPointerUp(); }
  void OnPointerDrag(const Engine::PointerEventData&) override { OnPointerMove(); }

  bool state = false;           // the ball is moving towards the target
  bool bind = false;            // a drag is in progress (first drag event until release)
  bool direction = false;       // the target lies to the right of the ball
  glm::vec2 start{0.0f};        // the ball's (x, y) when the target was set; the target on arrival
  glm::vec2 current{0.0f};      // the target: (x, 0)
  float step = 0.0f;            // x moved per frame towards the target
  float position = 0.0f;        // the ball x that the screen centre stands for in this drag
  float destination = 0.0f;     // signed x still to go: ball minus target, counted down by step
  double startTouchTime = 0.0;  // physics clock at the last press during a race
  glm::vec2 startFingerPos{0.0f};  // screen units, at the last press during a race

  // Tuning (content/track.json).
  float scale = 70.0f;  // canvas units of finger travel per world unit of steering; positive
  float factor = 3.0f;  // frames the ball takes to reach a new target; positive
  float cameraPositionRangeMinX = -1.5f;
  float cameraPositionRangeMaxX = 1.5f;
  float cameraPositionRangeMinY = 2.2f;
  float cameraPositionRangeMaxY = 4.0f;
  float cameraRotationFactor = 1.5f;   // camera roll, degrees per unit of ball x
  float cameraPositionFactorX = 0.3f;  // camera x per unit of ball x
  float cameraPositionFactorY = 2.2f;  // camera height with the ball on the road
  float calmSway = 0.25f;              // share of the camera's slide and roll kept with less motion

  // Units of the game's screen per canvas unit.
  float CanvasScale() const;

 private:
  bool touch = false;        // the current touch was pressed during a race
  float steered = 0.0f;      // the finger's sideways travel in the current touch, world units
  float lastFingerX = 0.0f;  // screen units, where that travel was last measured
  bool PlayerCreated() const;
  double PhysicsClock() const;
};

}  // namespace Corvel::Application
