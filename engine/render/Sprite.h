#pragma once
// A picture with a natural size in pixels, optionally cut from a named texture. Sprites are
// immutable and shared between renderers and UI images through std::shared_ptr<const Sprite>.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace Engine {

struct Sprite {
  std::string name;
  glm::vec2 size{0.0f};  // natural size in pixels
  std::string texture;   // the texture it shows; empty: a plain white rectangle
  float pixelsPerUnit = 100.0f;

  // Width and height in local units when shown by a sprite renderer (size / pixelsPerUnit).
  glm::vec2 bounds() const;

  static std::shared_ptr<const Sprite> Make(std::string name, glm::vec2 size,
                                            std::string texture = {}, float pixelsPerUnit = 100.0f);
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
