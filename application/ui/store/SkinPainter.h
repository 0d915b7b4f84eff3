#pragma once
// Paints the ball skins in code: the texture wrapped around the ball (u around the equator, v from
// the bottom pole to the top one) and a small round picture of the skin on a lit ball for the
// store's list. Patterns (the colours come from the skin's list, cycling when it is short):
//   plain     one colour;                    stripes  `count` bands from pole to pole;
//   segments  `count` slices around the ball; checks  a chequer of `count` squares around;
//   dots      `count` dots around on a base;  rings    thin rings on a base;
//   gradient  from the first colour at the bottom through the others to the top;
//   marble    veined stone;                   metal    brushed metal with a bright band;
//   planet    continents on an ocean;         bands    a gas giant's cloud bands;
//   lava      glowing cracks on dark rock;    face     a smiling face on the front;
//   flag      vertical bands on the front half and the back half.
// Every pattern is deterministic: no random draw of the game is used.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/TextureLibrary.h"

namespace Corvel::Application::SceneData {

struct SkinLook {
  std::string pattern;
  std::vector<glm::vec4> colors;
  int count = 4;
};

// The patterns PaintSkin knows.
const std::vector<std::string>& SkinPatterns();

// The texture wrapped around the ball, `width` x `height` pixels.
Engine::TexturePixels PaintSkin(const SkinLook& look, int width = 256, int height = 128);

// The skin on a lit ball seen slightly from above, `size` x `size` pixels, transparent around it.
Engine::TexturePixels PaintPreview(const Engine::TexturePixels& skin, int size = 160);

// A plate of one colour with rounded corners (`radius` pixels), transparent around them.
Engine::TexturePixels PaintPlate(glm::vec4 color, int width = 128, int height = 64,
                                 float radius = 20.0f);

}  // namespace Corvel::Application::SceneData
