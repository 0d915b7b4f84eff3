#pragma once
// What a pointer handler receives with each event.
#include <glm/glm.hpp>

namespace Engine {

class GameObject;

struct PointerEventData {
  glm::vec2 position{0.0f};        // window pixels, origin bottom left
  glm::vec2 canvasPosition{0.0f};  // the same in canvas units (see EventSystem)
  glm::vec2 delta{0.0f};           // pixels moved since the previous pointer event
  glm::vec2 pressPosition{0.0f};   // where the current press started, in pixels
  GameObject* pressed = nullptr;   // the object whose handler received the press, or null
  GameObject* hit = nullptr;       // the topmost raycast target under the pointer, or null
  bool dragging = false;           // the pointer has moved past the drag threshold
};

}  // namespace Engine
