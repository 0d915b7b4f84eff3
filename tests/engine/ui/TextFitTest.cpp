// Fitting texts into boxes with a font whose every character is half a line wide (a space too),
// so the expected lines and sizes can be counted by hand.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

namespace Engine {
namespace {

class HalfWidthFont : public GlyphMetrics {
 public:
  // The advance is in line heights, so at size 40 every character takes 20 units. The call count
  // lets a test see whether a text was measured again.
  float Advance(uint32_t) override {
    ++measured;
    return 0.5f;
  }
  int measured = 0;
};

TEST(TextFitTest, BreaksAndShrinksAsTheBoxAsks) {
  struct Case {
    const char* name;
    std::string text;
    glm::vec2 box;
    TextFitSettings settings;
    std::string lines;
    float size;
  };
  // Default settings: 40 units, floor 20, one line, shrinking.
  const TextFitSettings one{40.0f, 20.0f, false, true};
  // The fields are the wanted size, the smallest size, wrapping and shrinking.
  const TextFitSettings wrap{40.0f, 20.0f, true, true};
  // For example, ten characters are 5 line heights wide, so a 100 wide box gives size 100 / 5 =
  // 20. Twenty characters would need 10 and stop at the floor of 20. "AB CD EF" in 120 x 60 takes
  // two lines at size 40, which is 80 high; at 30 its eight characters fill one line of 8 * 15 =
  // 120.
  const Case cases[] = {
      {"fits as it is", "ABCD", {200, 50}, one, "ABCD", 40.0f},
      {"too wide: smaller", "ABCDEFGHIJ", {100, 50}, one, "ABCDEFGHIJ", 20.0f},
      {"never below the floor",
       "ABCDEFGHIJKLMNOPQRST",
       {100, 50},
       one,
       "ABCDEFGHIJKLMNOPQRST",
       20.0f},
      {"too tall: smaller", "AB", {400, 30}, one, "AB", 30.0f},
      {"given lines count in height", "AB\nCD", {400, 60}, one, "AB\nCD", 30.0f},
      {"no shrinking keeps the size",
       "ABCDEFGHIJ",
       {100, 50},
       {40, 20, false, false},
       "ABCDEFGHIJ",
       40.0f},
      {"wraps at spaces", "AB CD EF", {80, 200}, wrap, "AB\nCD\nEF", 40.0f},
      {"keeps words that fit together", "AB CD EF", {120, 200}, wrap, "AB CD\nEF", 40.0f},
      {"shrinks when the lines are too many", "AB CD EF", {120, 60}, wrap, "AB CD EF", 30.0f},
      {"cuts a word longer than the line", "ABCDEFGH", {80, 400}, wrap, "ABCD\nEFGH", 40.0f},
      {"between CJK characters",
       "\u6ED1\u52A8\u98DE\u884C\u5427",
       {80, 400},
       wrap,
       "\u6ED1\u52A8\u98DE\u884C\n\u5427",
       40.0f},
      {"CJK punctuation stays with its character",
       "\u98DE\u884C\u3002",
       {40, 400},
       wrap,
       "\u98DE\n\u884C\u3002",
       40.0f},
      {"no width set: no limit that way", "ABCDEFGHIJ", {0, 50}, one, "ABCDEFGHIJ", 40.0f},
  };
  for (const Case& c : cases) {
    HalfWidthFont font;
    const FittedText fit = FitText(c.text, c.box, c.settings, font);
    EXPECT_EQ(fit.text, c.lines) << c.name;
    EXPECT_NEAR(fit.fontSize, c.size, 0.2f) << c.name;
    // Text at the floor, or with shrinking off, may stick out of its box, so the width is checked
    // only above the floor. A box width of 0 means no limit, hence the huge bound.
    if (c.settings.shrink && fit.fontSize > c.settings.minFontSize + 0.2f) {
      EXPECT_LE(fit.size.x, c.box.x > 0 ? c.box.x + 0.01f : 1e9f) << c.name;
    }
  }
}

TEST(TextFitTest, TheOutlineTakesRoomOnBothSides) {
  HalfWidthFont font;
  // The outline is also in line heights and scales with the font size. Without it the answer would
  // be 60 / 2 = 30.
  TextFitSettings s{40.0f, 10.0f, false, true, kOutlineWidth};
  // Four characters are 2 line heights wide, plus the outline on each side.
  const FittedText fit = FitText("ABCD", {60.0f, 100.0f}, s, font);
  EXPECT_NEAR(fit.fontSize, 60.0f / (2.0f + 2.0f * kOutlineWidth), 1e-3f);
}

TEST(TextFitTest, ALabelLaysOutAgainOnlyWhenSomethingChanged) {
  HalfWidthFont font;
  Text label;
  label.text = "AB CD";
  label.wrap = true;
  // On one line the five characters would fit a width of 70 only up to size 28, so this break
  // relies on a larger default size.
  EXPECT_EQ(label.Fit({70, 200}, font).text, "AB\nCD");
  const int measured = font.measured;
  EXPECT_EQ(label.Fit({70, 200}, font).text, "AB\nCD");
  // An unchanged count shows that the second call reused the earlier layout.
  EXPECT_EQ(font.measured, measured);
  label.text = "AB CD EF GH";
  EXPECT_EQ(label.Fit({70, 200}, font).text, "AB\nCD\nEF\nGH");
  label.fontSize = 20;
  // At size 20 a character takes 10 units: "AB CD" needs 50 and fits in 70, while "AB CD EF" would
  // need 80.
  EXPECT_EQ(label.Fit({70, 200}, font).text, "AB CD\nEF GH");
}

}  // namespace
}  // namespace Engine
