/*
 * Estimates the world box of a text block from its line count and longest line, then shifts it by
 * the anchor.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Engine {
namespace {
// Column of the anchor: 0 left, 1 centre, 2 right; row: 0 upper, 1 middle, 2 lower.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
// Both helpers depend on the enum listing its anchors row by row, three to a row.
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }
}  // namespace

Bounds TextMesh::bounds() const {
  const GameObject* o = gameObject();
  if (!o || text.empty()) return {};
  size_t lines = 1, glyphs = 0, widest = 0;
  for (unsigned char c : text) {
    if (c == '\n') {
      ++lines;
      glyphs = 0;
    } else if ((c & 0xC0) != 0x80) {  // count code points, not continuation bytes
      widest = std::max(widest, ++glyphs);
    }
  }
  const float w = 0.6f * characterSize * static_cast<float>(widest);
  const float h = characterSize * static_cast<float>(lines);
  // For "ab\ncde" at size 1, w is 1.8 and h is 2; MiddleCenter (column 1, row 1) gives left -0.9
  // and top 1.
  const float left = -w * 0.5f * static_cast<float>(Column(anchor));
  const float top = h * 0.5f * static_cast<float>(Row(anchor));
  return Bounds::FromMinMax(glm::vec3(left, top - h, 0.0f), glm::vec3(left + w, top, 0.0f))
      .Transformed(o->transform().localToWorld());
}

}  // namespace Engine
