#pragma once
// Pointer events for behaviours: a Behaviour that also inherits IPointerHandler receives the
// events the EventSystem delivers to its object. Every hook does nothing by default.
//
// Each kind of event goes to the first handler, on the hit object or up its parents, that wants
// that kind (WantsPointerEvent, true for every kind by default). So a handler that declines Drag
// lets drags reach a scroll view above it, while still taking presses and clicks.
#include "engine/ui/PointerEventData.h"

namespace Engine {

enum class PointerEventKind { Down, Up, Click, Enter, Exit, Drag, Select };

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;

  virtual bool WantsPointerEvent(PointerEventKind) const { return true; }
  // Whether the keys may move the focus here and press it (a button that reacts); see KeyFocus.
  virtual bool TakesKeyFocus() const { return false; }

  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDrag(const PointerEventData&) {}
  // The handler became the selected one (pressed while another, or none, was selected).
  virtual void OnSelect(const PointerEventData&) {}
};

}  // namespace Engine
