#pragma once
// Textures by name, all made in code (the game ships no image files). A name the game painted
// (Engine::TextureLibrary) gets those pixels; any other picks its pattern by the first of these
// words it contains (case-insensitive):
//   "stripe", "check", "dot", "gradient", "star"  - the ball skins (two tones, light on white);
//   "circle"  - a white disc with a soft edge (round buttons, gauges);
//   "rounded" - a white rounded rectangle (buttons, plates);
//   "white"   - plain white.
// Any other name gets one of the skin patterns chosen from its hash, so every name draws something
// stable. The pixels are RGBA8, rows bottom-up (GL order).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlApi.h"

namespace Engine::Gl {

class TextureCache {
 public:
  static constexpr int kSize = 128;

  ~TextureCache();

  // The texture for `name`, made on first use; the plain white texture for an empty name.
  GLuint Get(const std::string& name);
  GLuint White() { return Get("white"); }

  // The pattern's pixels (kSize x kSize RGBA8), without touching GL.
  static std::vector<uint8_t> MakePixels(const std::string& name);
  // Whether every texel of the pattern is opaque (the skins and plain white; the shapes have
  // clear parts), so a mesh wearing it can be drawn without blending.
  static bool Opaque(const std::string& name);

 private:
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace Engine::Gl
