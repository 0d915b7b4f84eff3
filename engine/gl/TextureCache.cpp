/*
 * Turns texture names into OpenGL textures, creating each on its first request and keeping it
 * until the cache is destroyed. Pixels come from the texture library when it knows the name;
 * otherwise the name selects a procedural pattern, which is evaluated pixel by pixel. The same
 * name-to-pattern choice also answers whether a built-in texture is opaque, so pixels and answer
 * agree.
 */
#include "engine/gl/TextureCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>

#include "engine/render/TextureLibrary.h"

namespace Engine::Gl {
namespace {

enum class Pattern { White, Stripes, Checks, Dots, Gradient, Stars, Circle, Rounded };

// Case is ignored and the first word in table order wins, so a name with both "star" and "circle"
// gives stars. A name without a known word is hashed to one of the five skins: "a" hashes to
// 3826002220, whose remainder by 5 is 0, so it gets stripes.
Pattern PatternOf(const std::string& name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  struct Word {
    const char* word;
    Pattern pattern;
  };
  static constexpr Word kWords[] = {{"stripe", Pattern::Stripes},  {"check", Pattern::Checks},
                                    {"dot", Pattern::Dots},        {"gradient", Pattern::Gradient},
                                    {"star", Pattern::Stars},      {"circle", Pattern::Circle},
                                    {"rounded", Pattern::Rounded}, {"white", Pattern::White}};
  if (lower.empty()) return Pattern::White;
  for (const Word& w : kWords)
    if (lower.find(w.word) != std::string::npos) return w.pattern;
  static constexpr Pattern kSkins[] = {Pattern::Stripes, Pattern::Checks, Pattern::Dots,
                                       Pattern::Gradient, Pattern::Stars};
  // FNV-1a, so the choice never changes between builds.
  uint32_t h = 2166136261u;
  // The unsigned 32-bit product wraps around, which the hash relies on.
  for (unsigned char c : lower) h = (h ^ c) * 16777619u;
  return kSkins[h % 5];
}

// A five-pointed star of outer radius 1 around the origin: whether p is inside.
bool InStar(glm::vec2 p) {
  const float r = glm::length(p);
  if (r > 1.0f) return false;
  // The quarter turn puts one point of the star on the negative y axis.
  const float a = std::atan2(p.y, p.x) + 3.14159265f / 2.0f;
  const float sector = 2.0f * 3.14159265f / 5.0f;
  float t = std::fmod(a, sector);
  // The angle can be negative here, and so can fmod's result; this moves it into one sector.
  if (t < 0.0f) t += sector;
  t = std::abs(t / sector - 0.5f) * 2.0f;  // 0 between points, 1 at a point
  // The outline reaches 1 at a point and falls to 0.42 between points; halfway, with t at 0.5, it
  // is 0.565.
  return r < 0.42f + 0.58f * t * t;
}

// Coverage (0..1) of a pixel for the patterns; the skins mix a dark and a light tone.
float Coverage(Pattern p, glm::vec2 uv) {
  switch (p) {
    case Pattern::White:
      return 1.0f;
    case Pattern::Stripes:
      return std::fmod(uv.x * 4.0f, 1.0f) < 0.5f ? 1.0f : 0.0f;
    case Pattern::Checks:
      return (static_cast<int>(uv.x * 8.0f) + static_cast<int>(uv.y * 8.0f)) % 2 ? 1.0f : 0.0f;
    case Pattern::Dots: {
      // Splits the texture into 6 by 6 cells with the origin at each cell's centre; the dots take
      // the dark tone.
      const glm::vec2 cell = glm::fract(uv * 6.0f) - 0.5f;
      return glm::length(cell) < 0.28f ? 0.0f : 1.0f;
    }
    case Pattern::Gradient:
      return uv.y;
    case Pattern::Stars: {
      // Cell coordinates run from -1.2 to 1.2, which leaves a margin around a star of radius 1.
      const glm::vec2 cell = (glm::fract(uv * 3.0f) - 0.5f) * 2.4f;
      return InStar(cell) ? 0.0f : 1.0f;
    }
    case Pattern::Circle: {
      const float d = glm::length(uv - 0.5f) * 2.0f;
      // The steep ramp softens the rim: at distance 0.98 the coverage is 0.48, and from 1 outward
      // it is 0.
      return glm::clamp((1.0f - d) * 24.0f, 0.0f, 1.0f);
    }
    case Pattern::Rounded: {
      const float radius = 0.25f;
      // Distance to a rounded box: the inner square is shrunk by the radius, and points outside it
      // are measured from its edge. The centre gives -0.25 and clamps to full coverage; the
      // texture's corner gives about 0.10 and clamps to none.
      const glm::vec2 q = glm::abs(uv - 0.5f) - (0.5f - radius);
      const float d = glm::length(glm::max(q, 0.0f)) - radius;
      return glm::clamp(-d * 48.0f, 0.0f, 1.0f);
    }
  }
  return 1.0f;
}

}  // namespace

std::vector<uint8_t> TextureCache::MakePixels(const std::string& name) {
  const Pattern pattern = PatternOf(name);
  const bool shape = pattern == Pattern::Circle || pattern == Pattern::Rounded;
  std::vector<uint8_t> px(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples at pixel centres, so uv stays strictly between 0 and 1.
      const glm::vec2 uv{(x + 0.5f) / kSize, (y + 0.5f) / kSize};
      const float c = Coverage(pattern, uv);
      uint8_t* p = &px[(static_cast<size_t>(y) * kSize + x) * 4];
      // Shapes are white with the coverage as alpha; skins are opaque, dark tone 0.55.
      const float tone = shape ? 1.0f : 0.55f + 0.45f * c;
      const auto v = static_cast<uint8_t>(std::lround(tone * 255.0f));
      p[0] = p[1] = p[2] = v;
      p[3] = shape ? static_cast<uint8_t>(std::lround(c * 255.0f)) : 255;
    }
  return px;
}

// Must name the same patterns as the shape test in MakePixels, since those are the ones written
// with varying alpha.
bool TextureCache::Opaque(const std::string& name) {
  if (name.empty()) return true;
  const Pattern pattern = PatternOf(name);
  return pattern != Pattern::Circle && pattern != Pattern::Rounded;
}

TextureCache::~TextureCache() {
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
}

GLuint TextureCache::Get(const std::string& name) {
  // Both arms are lvalues, so the name is looked up in place rather than copied on every call.
  static const std::string kWhite("white");
  // An empty name shares the cache entry of "white".
  const std::string& key = name.empty() ? kWhite : name;
  auto it = textures_.find(key);
  // A hit returns without binding anything, so callers can't rely on the texture being bound
  // afterwards.
  if (it != textures_.end()) return it->second;
  // Textures the game painted come first; every other name gets a built-in pattern.
  const TexturePixels* painted = TextureLibrary::Find(key);
  // The pattern is generated just when the library has no pixels for the name.
  const std::vector<uint8_t> px = painted ? std::vector<uint8_t>() : MakePixels(key);
  const int width = painted ? painted->width : kSize, height = painted ? painted->height : kSize;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               painted ? painted->rgba.data() : px.data());
  // Builds the smaller levels from the base image, so it has to follow the upload; the minifying
  // filter below needs them for the texture to be complete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  textures_.emplace(key, id);
  return id;
}

}  // namespace Engine::Gl
