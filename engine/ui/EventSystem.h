#pragma once
// The scene's pointer dispatch. Add one per scene: `scene.AddSystem<EventSystem>(scene)`.
//
// Input stage: drains scene.input(), keeps input.pointerPosition / pointerHeld up to date (before
// each event is delivered), hit-tests each event (see UIRaycaster) and delivers it to the first
// IPointerHandler on the hit object or up its parents that wants that kind of event
// (IPointerHandler::WantsPointerEvent); disabled handlers and inactive objects get nothing.
//
//   press:   Enter (if the pointer came onto a new handler), Select (if another handler is now
//            the selected one; pressing empty space clears the selection), then Down to the
//            pressed handler. The Drag and Click handlers are fixed at the press too.
//   drag:    Exit / Enter as the pointer crosses handlers; once the pointer is `dragThreshold`
//            pixels from the press, the drag starts and every drag event goes to the Drag
//            handler. If that handler is not the pressed one, the press is cancelled at the
//            start of the drag: the pressed handler gets Up and no Click follows.
//   release: Up to the pressed handler (and to the Drag handler when a drag ran there), Click
//            to the pressed one when the pointer is released over an object whose Click handler
//            is the one fixed at the press, then Exit (the finger lifted).
// A press while already pressed first releases at the last position. A press tells the KeyFocus
// (when the scene has one) which handler it reached, so the focus follows the pointer.
//
// Late stage: advances every enabled Animator on an active object by the scaled frame time.
//
// PointerEventData::canvasPosition is in the units of the canvas under the pointer, else of the
// pressed object's canvas, else of the first canvas (else equal to the pixel position).
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/render/ComponentList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UIRaycaster.h"

namespace Engine {

class EventSystem : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene) : scene_(scene) {}

  static EventSystem* Of(const Scene& scene) { return scene.GetSystem<EventSystem>(); }

  // In canvas units (pixels when there is no canvas), so a drag starts after the same travel in
  // every window size: 14 units are 10 pixels of a 540 x 960 window.
  float dragThreshold = 14.0f;

  void OnInput(Scene& scene) override;
  void OnLateFrame(Scene& scene) override;
  // Delivers one pointer event at once (what OnInput does for each queued event).
  void Process(const PointerEvent& e);

  // Every raycast target under the pixel, topmost first.
  std::vector<RaycastHit> RaycastAll(glm::vec2 pixels);
  // The topmost raycast target under the pixel, or null.
  GameObject* Hit(glm::vec2 pixels);
  // The centre of the object's rectangle in the game's screen pixels; empty outside any canvas.
  static std::optional<glm::vec2> ScreenCenter(const GameObject* object);

  // The first enabled handler on `from` or up its parents that wants `kind` (the one that event
  // would reach), with its object in `object` when given; null when none.
  static IPointerHandler* HandlerOf(GameObject* from, PointerEventKind kind,
                                    GameObject** object = nullptr);

  GameObject* pressedObject() const { return pressedObject_; }
  GameObject* hoveredObject() const { return hover_.object; }
  GameObject* selectedObject() const { return selected_.object; }

 private:
  struct Handler {
    IPointerHandler* handler = nullptr;
    Component* component = nullptr;
    GameObject* object = nullptr;
    explicit operator bool() const { return handler != nullptr; }
  };
  static Handler Find(GameObject* from, PointerEventKind kind);
  static bool Alive(const Handler& h);
  template <typename F>
  void Deliver(const Handler& h, PointerEventKind kind, F&& call);

  GameObject* Topmost(glm::vec2 pixels);
  PointerEventData MakeData(glm::vec2 pos, glm::vec2 delta, GameObject* hit);
  void UpdateHover(GameObject* hit, const PointerEventData& data);
  void Press(glm::vec2 pos);
  void Drag(glm::vec2 pos);
  void Release(glm::vec2 pos);

  Scene& scene_;
  UIRaycaster raycaster_;
  std::vector<RaycastHit> hits_;
  std::vector<PointerEvent> events_;
  ComponentList<Animator> animators_;

  bool held_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  glm::vec2 pressPosition_{0.0f};
  glm::vec2 lastPosition_{0.0f};
  GameObject* pressedObject_ = nullptr;
  Handler press_, drag_, click_, hover_, selected_;
};

}  // namespace Engine
