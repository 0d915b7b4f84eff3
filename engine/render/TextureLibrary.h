#pragma once
// Textures painted in code by the game (ball skins, their round previews, the looks of a few
// controls), registered by name. The renderer looks a texture name up here first and falls back to
// its own built-in patterns. Pixels are RGBA8, rows bottom-up (GL order). Painting a name again
// replaces its pixels for renderers made afterwards. A texture may also be registered as a painter
// that runs on the first look-up, so a run that never draws it (headless) never paints it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct TexturePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  // The pixel at (x, y) from the bottom left; no bounds check.
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class TextureLibrary {
 public:
  // Keeps `pixels` under `name`; pixels whose size does not match width and height are refused.
  static bool Add(const std::string& name, TexturePixels pixels);
  // Keeps `paint` under `name`, run once by the first Find of that name.
  static void AddPainter(const std::string& name, std::function<TexturePixels()> paint);
  // Whether `name` is painted or waits for its painter; paints nothing.
  static bool Has(const std::string& name);
  // The pixels painted under `name`, or null.
  static const TexturePixels* Find(const std::string& name);
  static void Clear();
};

}  // namespace Engine
