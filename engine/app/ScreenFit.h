#pragma once
// Where the game's screen sits in a window. The game measures every position on its own screen
// (Scene::screenWidth x screenHeight, origin bottom left, y up), whatever the window: a window
// shows that screen scaled by one factor to the largest picture that fits, centred, with bars on
// the two sides a window of another shape leaves over (left and right in a landscape window, top
// and bottom in a taller one). The drivers turn window pixels into the game's units through it
// and the renderer draws the game into its picture (its world widened over the bars, see Widen),
// so the game never sees the window's pixels and plays the same in every window.
#include <glm/glm.hpp>

namespace Engine {

class Scene;

struct ScreenFit {
  glm::vec2 screen{1.0f};  // the game's screen, in its units
  glm::ivec2 origin{0};    // the picture's bottom left corner, window pixels (y up)
  glm::ivec2 size{1};      // the picture's size in pixels

  // The fit of `screen` (game units) in a window of `window` pixels. A degenerate screen or
  // window fills the whole window.
  static ScreenFit Of(glm::ivec2 window, glm::vec2 screen);
  // The fit of the scene's screen in a window of `window` pixels.
  static ScreenFit Of(glm::ivec2 window, const Scene& scene);

  // Pixels per unit of the game's screen.
  float scale() const { return static_cast<float>(size.y) / screen.y; }
  // Window pixels (y up) -> the game's units. Points in the bars lie outside the game's screen.
  glm::vec2 ToScreen(glm::vec2 pixels) const;
  // The game's units -> window pixels (y up).
  glm::vec2 ToPixels(glm::vec2 units) const;
  // Whether the picture leaves bars in a window of `window` pixels.
  bool Bars(glm::ivec2 window) const { return origin != glm::ivec2(0) || size != window; }
  // The clip-space transform that widens a view drawn for the picture to the whole window of
  // `window` pixels: a point lands on the very window pixel it would have in the picture, and the
  // bars show what lies beyond the picture's edges with the same focal length and centre (an
  // off-centre view volume). Multiplied on the left of a projection; the identity without bars.
  glm::mat4 Widen(glm::ivec2 window) const;
};

}  // namespace Engine
