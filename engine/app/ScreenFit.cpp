#include "engine/app/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace Engine {

ScreenFit ScreenFit::Of(glm::ivec2 window, glm::vec2 screen) {
  ScreenFit f;
  window = glm::max(window, glm::ivec2(1));
  f.size = window;
  if (!(screen.x > 0.0f && screen.y > 0.0f)) return f;
  f.screen = screen;
  const float k =
      std::min(static_cast<float>(window.x) / screen.x, static_cast<float>(window.y) / screen.y);
  // Rounded to whole pixels, never past the window: a window of the screen's shape is filled.
  f.size = glm::clamp(glm::ivec2(static_cast<int>(std::lround(screen.x * k)),
                                 static_cast<int>(std::lround(screen.y * k))),
                      glm::ivec2(1), window);
  f.origin = (window - f.size) / 2;
  return f;
}

ScreenFit ScreenFit::Of(glm::ivec2 window, const Scene& scene) {
  return Of(window,
            {static_cast<float>(scene.screenWidth), static_cast<float>(scene.screenHeight)});
}

glm::vec2 ScreenFit::ToScreen(glm::vec2 pixels) const {
  // Divided by the pixels per unit, which are exact for a window of the screen's size or a whole
  // multiple of it: the game gets back the very positions at those sizes.
  return (pixels - glm::vec2(origin)) / (glm::vec2(size) / screen);
}

glm::vec2 ScreenFit::ToPixels(glm::vec2 units) const {
  return units * (glm::vec2(size) / screen) + glm::vec2(origin);
}

glm::mat4 ScreenFit::Widen(glm::ivec2 window) const {
  const glm::vec2 w(glm::max(window, glm::ivec2(1)));
  const glm::vec2 s(size);
  // The picture's clip square [-1, 1] maps to [2 * origin / w - 1, 2 * (origin + size) / w - 1].
  const glm::vec2 scale = s / w;
  const glm::vec2 shift = (2.0f * glm::vec2(origin) + s - w) / w;
  glm::mat4 m(1.0f);
  m[0][0] = scale.x;
  m[1][1] = scale.y;
  // Scaled by w, so the shift survives the perspective divide.
  m[3][0] = shift.x;
  m[3][1] = shift.y;
  return m;
}

}  // namespace Engine
