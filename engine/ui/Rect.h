#pragma once
// An axis-aligned rectangle in 2D: its lower-left corner and its size (both in the same units).
#include <glm/glm.hpp>

namespace Engine {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  float x() const { return min.x; }
  float y() const { return min.y; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges included.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

}  // namespace Engine
