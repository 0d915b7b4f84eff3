/*
 * Turns a pattern name and a colour list into pixels, one formula evaluation per pixel. PaintSkin
 * runs Shade at each pixel centre, and PaintPreview takes a finished skin and looks it up through
 * Sample, so the skin has to be painted first. Both rely on the same layout: row 0 is the bottom
 * pole, and u wraps so that the left and right edges meet. The functions share no changing state;
 * the lattice hash stands in for random numbers, so equal input gives equal pixels.
 */
#include "application/ui/store/SkinPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Maths.h"

namespace Corvel::Application::SceneData {
namespace {

constexpr float kPi = 3.14159265f;

// A stable hash of a lattice point, 0 to 1.
float Hash(int x, int y) {
  // Unsigned arithmetic on purpose: these products overflow, which wraps for uint32_t but would be
  // undefined for int.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise, repeating every `period` lattice cells along x so it wraps around the ball.
float Noise(float x, float y, int period) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The double modulo also folds negative columns into range. With period 4, column 4 reads column
  // 0, so the last cell blends back into the first. Rows are not wrapped.
  auto at = [period](int i, int j) { return Hash(((i % period) + period) % period, j); };
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Four octaves of noise over the ball's surface, 0 to 1.
float Fbm(float u, float v, int base) {
  // The period doubles along with the frequency, so each octave still closes around the ball. The
  // weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by that restores the full 0 to
  // 1 range.
  float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
  int period = base;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude *
           Noise(u * static_cast<float>(period), v * static_cast<float>(period) * 0.5f, period);
    total += amplitude;
    amplitude *= 0.5f;
    period *= 2;
  }
  return sum / total;
}

// Cycles through the list in both directions: with three colours, index 3 gives colour 0 and -1
// gives colour 2. An empty list yields opaque white, so callers need no check.
glm::vec4 Pick(const std::vector<glm::vec4>& colors, int i) {
  if (colors.empty()) return glm::vec4(1.0f);
  const int n = static_cast<int>(colors.size());
  return colors[static_cast<size_t>(((i % n) + n) % n)];
}

// An S-shaped ramp from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, as
// their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The colour of the skin at (u, v): u around the ball from 0 to 1, v from the bottom pole (0) to
// the top one (1).
glm::vec4 Shade(const SkinLook& look, float u, float v) {
  const auto& c = look.colors;
  const float n = static_cast<float>(std::max(1, look.count));
  const std::string& p = look.pattern;
  if (p == "stripes") return Pick(c, static_cast<int>(v * n));
  if (p == "segments") return Pick(c, static_cast<int>(u * n));
  // Rows use half the count because v spans half a turn and u a full one, which keeps the squares
  // even. With two colours, an even count keeps them alternating across the seam.
  if (p == "checks") return Pick(c, static_cast<int>(u * n) + static_cast<int>(v * n * 0.5f));
  if (p == "dots") {
    // Cells of equal angle around and along; the dots shrink towards the poles with the cells.
    const glm::vec2 cell{u * n, v * n * 0.5f};
    const glm::vec2 local = glm::fract(cell) - 0.5f;
    const int k = static_cast<int>(cell.x) + static_cast<int>(cell.y);
    // Colour 0 is the base and the dots cycle through the rest: with three colours, k = 0, 1, 2
    // gives colours 1, 2, 1. The max avoids a modulo by zero when there is just one colour.
    return glm::length(local) < 0.3f
               ? Pick(c, 1 + k % std::max<int>(1, static_cast<int>(c.size()) - 1))
               : Pick(c, 0);
  }
  if (p == "rings") return glm::fract(v * n) < 0.22f ? Pick(c, 1) : Pick(c, 0);
  if (p == "gradient") {
    if (c.size() < 2) return Pick(c, 0);
    const float t = v * static_cast<float>(c.size() - 1);
    // The cap keeps i + 1 inside the list even at v = 1. With three colours, v = 0.75 gives t =
    // 1.5, halfway between colours 1 and 2.
    const int i = std::min(static_cast<int>(t), static_cast<int>(c.size()) - 2);
    return glm::mix(c[static_cast<size_t>(i)], c[static_cast<size_t>(i) + 1],
                    Smooth(0.0f, 1.0f, t - static_cast<float>(i)));
  }
  if (p == "marble") {
    // The factor on u must stay a whole number, or the veins would break at the seam.
    const float t = Engine::Maths::Sin((u * 4.0f + v * 3.0f + 3.0f * Fbm(u, v, 4)) * kPi);
    // Veins lie where the sine crosses zero; the eighth power thins them, as |t| = 0.5 already
    // leaves only about 0.004.
    const float vein = Engine::Maths::Pow(1.0f - std::fabs(t), 8.0f);
    return glm::mix(Pick(c, 0), Pick(c, 1), vein);
  }
  if (p == "metal") {
    // Fine streaks around the ball and a bright band above the middle.
    const float streak = Noise(u * 96.0f, v * 4.0f, 96) * 0.18f;
    const float band = Engine::Maths::Exp(-Engine::Maths::Pow((v - 0.66f) * 7.0f, 2.0f));
    return glm::mix(Pick(c, 0) * (0.82f + streak), Pick(c, 1), band * 0.8f);
  }
  if (p == "planet") {
    const float h = Fbm(u, v, 4);
    const float polar = std::fabs(v - 0.5f);
    // Tested before land and sea so the ice covers both. The noise makes its edge ragged: h = 0.5
    // puts it at 0.405 from the equator.
    if (polar > 0.43f - 0.05f * h) return glm::vec4(0.95f, 0.97f, 1.0f, 1.0f);
    if (h > 0.53f) return glm::mix(Pick(c, 1), Pick(c, 2), Smooth(0.53f, 0.7f, h));
    return Pick(c, 0) * (0.8f + 0.4f * h);
  }
  if (p == "bands") {
    const float t = v * n + 0.9f * (Fbm(u, v, 4) - 0.5f) * 2.0f;
    // Floor, not a plain cast: the noise can push t below 0 near the bottom, and -0.3 must become
    // band -1, which Pick wraps to the last colour.
    const int i = static_cast<int>(std::floor(t));
    return glm::mix(Pick(c, i), Pick(c, i + 1), Smooth(0.6f, 1.0f, t - std::floor(t)));
  }
  if (p == "lava") {
    const float h = Fbm(u, v, 5);
    // Cracks follow the line where the noise equals 0.5 and fade out 0.05 to either side.
    const float crack = 1.0f - Smooth(0.0f, 0.05f, std::fabs(h - 0.5f));
    return glm::mix(Pick(c, 0) * (0.7f + 0.6f * h), glm::mix(Pick(c, 1), Pick(c, 2), crack), crack);
  }
  if (p == "face") {
    // Angles of equal size in both directions: u spans a full turn, v half a turn.
    const glm::vec2 d{(u - 0.5f) * 2.0f, v - 0.5f};
    const glm::vec2 eyeL{-0.07f, 0.09f}, eyeR{0.07f, 0.09f};
    if (glm::length(d - eyeL) < 0.035f || glm::length(d - eyeR) < 0.035f) return Pick(c, 1);
    const float r = glm::length(d - glm::vec2(0.0f, 0.04f));
    // The mouth is the part below the equator of a thin ring centred slightly above it.
    if (d.y < 0.0f && std::fabs(r - 0.12f) < 0.018f) return Pick(c, 1);
    // Rosy cheeks when a third colour is given.
    if (c.size() > 2 && (glm::length(d - glm::vec2(-0.13f, -0.01f)) < 0.035f ||
                         glm::length(d - glm::vec2(0.13f, -0.01f)) < 0.035f))
      return glm::mix(Pick(c, 0), Pick(c, 2), 0.7f);
    return Pick(c, 0);
  }
  if (p == "flag") {
    const int bands = std::max(1, static_cast<int>(c.size()));
    // Doubling u repeats the whole colour list on each half; `count` plays no part here.
    return Pick(c, static_cast<int>(glm::fract(u * 2.0f) * static_cast<float>(bands)));
  }
  // Names that match no pattern end here too.
  return Pick(c, 0);  // plain
}

// Clamps before converting, since shading and highlights can exceed 1.
uint8_t Byte(float x) {
  return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f));
}

glm::vec4 Sample(const Engine::TexturePixels& skin, float u, float v) {
  // Bilinear, wrapping around the ball and clamped at the poles.
  const float x = u * static_cast<float>(skin.width) - 0.5f;
  const float y = std::clamp(v * static_cast<float>(skin.height) - 0.5f, 0.0f,
                             static_cast<float>(skin.height - 1));
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&skin](int i, int j) {
    i = ((i % skin.width) + skin.width) % skin.width;
    // On the top row y0 + 1 would lie one past the texture.
    j = std::clamp(j, 0, skin.height - 1);
    const uint8_t* p = skin.At(i, j);
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  };
  const glm::vec4 a = glm::mix(at(x0, y0), at(x0 + 1, y0), fx);
  const glm::vec4 b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
  return glm::mix(a, b, fy);
}

}  // namespace

const std::vector<std::string>& SkinPatterns() {
  // Keep these names in step with the comparisons in Shade.
  static const std::vector<std::string> patterns = {
      "plain",  "stripes", "segments", "checks", "dots", "rings", "gradient",
      "marble", "metal",   "planet",   "bands",  "lava", "face",  "flag"};
  return patterns;
}

Engine::TexturePixels PaintSkin(const SkinLook& look, int width, int height) {
  Engine::TexturePixels px;
  px.width = width;
  px.height = height;
  px.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const glm::vec4 c = Shade(look, (static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
      uint8_t* p = px.At(x, y);
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      // Skins are opaque whatever alpha their colours carry.
      p[3] = 255;
    }
  return px;
}

Engine::TexturePixels PaintPreview(const Engine::TexturePixels& skin, int size) {
  Engine::TexturePixels px;
  px.width = px.height = size;
  // Starts fully transparent, so the pixels skipped outside the disc need no writing.
  px.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  const float tilt = 0.42f;  // seen from a little above
  const float ct = Engine::Maths::Cos(tilt), st = Engine::Maths::Sin(tilt);
  const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.6f, 0.7f));
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float y = (static_cast<float>(j) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r2 = x * x + y * y;
      // Distance inside the rim in pixels, capped at 1, giving a one-pixel soft edge: at size 160,
      // a radius of 0.99 gives 0.8.
      const float edge =
          std::clamp((1.0f - std::sqrt(r2)) * static_cast<float>(size) * 0.5f, 0.0f, 1.0f);
      if (edge <= 0.0f) continue;
      const glm::vec3 view{x, y, std::sqrt(std::max(0.0f, 1.0f - r2))};  // towards the viewer
      // Into the ball's frame: tipped towards the viewer, whose side of the ball faces -z.
      const glm::vec3 ball{view.x, view.y * ct + view.z * st, -(view.z * ct - view.y * st)};
      // Rounding can carry ball.y just past 1, where the arc cosine is undefined.
      const float theta = Engine::Maths::Acos(std::clamp(ball.y, -1.0f, 1.0f));
      float u = Engine::Maths::Atan2(ball.x, ball.z) / (2.0f * kPi);
      if (u < 0.0f) u += 1.0f;
      const glm::vec4 base = Sample(skin, u, 1.0f - theta / kPi);
      // Lit with the untilted normal, so the light stays fixed relative to the viewer, not the
      // skin. The 0.38 keeps the shaded side visible.
      const float diffuse = 0.38f + 0.62f * std::max(0.0f, glm::dot(view, light));
      const glm::vec3 half = glm::normalize(light + glm::vec3(0.0f, 0.0f, 1.0f));
      const float shine = 0.5f * Engine::Maths::Pow(std::max(0.0f, glm::dot(view, half)), 40.0f);
      uint8_t* p = px.At(i, j);
      p[0] = Byte(base.r * diffuse + shine);
      p[1] = Byte(base.g * diffuse + shine);
      p[2] = Byte(base.b * diffuse + shine);
      p[3] = Byte(edge);
    }
  return px;
}

Engine::TexturePixels PaintPlate(glm::vec4 color, int width, int height, float radius) {
  Engine::TexturePixels px;
  px.width = width;
  px.height = height;
  px.rgba.resize(static_cast<size_t>(width) * height * 4);
  const glm::vec2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const glm::vec2 q = glm::abs(p - half) - (half - radius);
      // Signed distance to the rounded outline, negative inside. For 128 x 64 and radius 20, the
      // corner pixel has q = (19.5, 19.5) and d of about 7.6, so it is transparent; mid-left has d
      // = -0.5 and is solid.
      const float d = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
      uint8_t* o = px.At(x, y);
      o[0] = Byte(color.r);
      o[1] = Byte(color.g);
      o[2] = Byte(color.b);
      o[3] = Byte(color.a * std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  return px;
}

}  // namespace Corvel::Application::SceneData
