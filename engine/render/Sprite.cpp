/*
 * Builds shared sprites and converts their pixel size to local units: 200 x 100 pixels at 100 per
 * unit give 2 x 1.
 */
#include "engine/render/Sprite.h"

namespace Engine {

glm::vec2 Sprite::bounds() const {
  return pixelsPerUnit > 0.0f ? size / pixelsPerUnit : glm::vec2(0.0f);
}

std::shared_ptr<const Sprite> Sprite::Make(std::string name, glm::vec2 size, std::string texture,
                                           float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->size = size;
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace Engine
