// Where the game's screen sits in windows of every shape, and how window pixels become its units.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/ScreenFit.h"

namespace Engine {
namespace {

TEST(ScreenFitTest, TheScreenFillsTheLargestCentredPictureOfItsShape) {
  struct Case {
    glm::ivec2 window, origin, size;
  };
  const Case cases[] = {
      {{540, 960}, {0, 0}, {540, 960}},        // the screen's own size
      {{1080, 1920}, {0, 0}, {1080, 1920}},    // twice it
      {{720, 1280}, {0, 0}, {720, 1280}},      // the same shape
      {{1280, 720}, {437, 0}, {405, 720}},     // landscape: bars left and right
      {{1080, 2400}, {0, 240}, {1080, 1920}},  // a taller phone: bars above and below
      {{1280, 1024}, {352, 0}, {576, 1024}},   // a desktop screen in full screen
      {{0, -5}, {0, 0}, {1, 1}},               // a degenerate window: one pixel
  };
  for (const Case& c : cases) {
    const ScreenFit fit = ScreenFit::Of(c.window, {540.0f, 960.0f});
    EXPECT_EQ(fit.origin, c.origin) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(fit.size, c.size) << c.window.x << "x" << c.window.y;
  }
  EXPECT_FALSE(ScreenFit::Of({1080, 1920}, {540.0f, 960.0f}).Bars({1080, 1920}));
  EXPECT_TRUE(ScreenFit::Of({1280, 720}, {540.0f, 960.0f}).Bars({1280, 720}));
}

TEST(ScreenFitTest, TheSamePlaceOfThePictureIsTheSamePointOfTheScreenInEveryWindow) {
  // The picture's centre, its bottom left corner and a point a quarter of the way across and up.
  for (const glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(1080, 1920),
                                  glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
    const ScreenFit fit = ScreenFit::Of(window, {540.0f, 960.0f});
    const glm::vec2 o(fit.origin), s(fit.size);
    auto near = [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-3f; };
    EXPECT_TRUE(near(fit.ToScreen(o + s * 0.5f), {270.0f, 480.0f})) << window.x;
    EXPECT_TRUE(near(fit.ToScreen(o), {0.0f, 0.0f})) << window.x;
    EXPECT_TRUE(near(fit.ToScreen(o + s * 0.25f), {135.0f, 240.0f})) << window.x;
    EXPECT_TRUE(near(fit.ToPixels({135.0f, 240.0f}), o + s * 0.25f)) << window.x;
    // A bar lies off the screen.
    if (fit.origin.x > 0) {
      EXPECT_LT(fit.ToScreen({0.0f, 360.0f}).x, 0.0f);
    }
  }
  // At the screen's own size and whole multiples of it every position comes back exactly.
  const ScreenFit same = ScreenFit::Of({540, 960}, {540.0f, 960.0f});
  const ScreenFit twice = ScreenFit::Of({1080, 1920}, {540.0f, 960.0f});
  for (const glm::vec2 p : {glm::vec2(0.1f, 0.7f), glm::vec2(333.333f, 901.17f)}) {
    EXPECT_EQ(same.ToScreen(p), p);
    EXPECT_EQ(twice.ToScreen(p * 2.0f), p);
  }
}

// The widened view: a point of the picture's view volume lands on the window pixel the picture
// puts it at, whatever its depth (w), and a point past the picture's edge lands in a bar.
TEST(ScreenFitTest, TheWidenedViewKeepsEveryPointOfThePictureWhereThePictureShowsIt) {
  for (const glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(1280, 720),
                                  glm::ivec2(1080, 2400), glm::ivec2(390, 844)}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    const ScreenFit fit = ScreenFit::Of(window, {540.0f, 960.0f});
    const glm::mat4 widen = fit.Widen(window);
    EXPECT_EQ(widen == glm::mat4(1.0f), !fit.Bars(window));
    auto pixel = [&](glm::vec2 ndc, float w) {
      const glm::vec4 clip = widen * glm::vec4(ndc * w, 0.3f * w, w);
      EXPECT_FLOAT_EQ(clip.z, 0.3f * w) << "depth is left alone";
      return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(window);
    };
    for (const glm::vec2 ndc : {glm::vec2(-1.0f), glm::vec2(1.0f), glm::vec2(0.25f, -0.5f)})
      for (const float w : {1.0f, 7.5f}) {
        const glm::vec2 expected =
            glm::vec2(fit.origin) + (ndc * 0.5f + 0.5f) * glm::vec2(fit.size);
        EXPECT_LT(glm::length(pixel(ndc, w) - expected), 1e-3f) << ndc.x << "," << ndc.y;
      }
    // Just past the picture's left or bottom edge: in the bar, inside the window.
    if (fit.origin.x > 0) {
      const float x = pixel({-1.2f, 0.0f}, 2.0f).x;
      EXPECT_LT(x, static_cast<float>(fit.origin.x));
      EXPECT_GT(x, 0.0f);
    }
    if (fit.origin.y > 0) {
      const float y = pixel({0.0f, -1.05f}, 2.0f).y;
      EXPECT_LT(y, static_cast<float>(fit.origin.y));
      EXPECT_GT(y, 0.0f);
    }
  }
}

}  // namespace
}  // namespace Engine
