// The font chain and text layout, on the system fonts.
#include <gtest/gtest.h>

#include "engine/gl/FontAtlas.h"

namespace Engine::Gl {
namespace {

// These tests cover three stages of FontAtlas: turning bytes into code points, finding glyphs in
// the chain of system fonts, and laying text out as triangles. Decoding needs no fonts and runs as
// a plain test, while the others share a fixture that loads the system fonts and skips when there
// are none. Layout is judged from the vertices AppendText adds, six for each letter.
TEST(FontAtlasTest, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> expected;
  };
  // "\xC3\xA9" decodes as (0x03 << 6) | 0x29 = 0xE9. The last text is split in two literals
  // because 'a' is a hex digit and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9", {0xE9}},        // é
      {"\xE7\xAC\xAC", {0x7B2C}},  // 第
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xE7\xAC", {0xFFFD}},  // cut short
      {"\xFF"
       "a",
       {0xFFFD, 'a'}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> got;
    // The loop has no step of its own: NextCodepoint moves i on, and must do so for malformed
    // bytes too or the loop would never end. The cut-short pair yields one 0xFFFD, so both bytes
    // are consumed together.
    for (size_t i = 0; i < c.text.size();) got.push_back(FontAtlas::NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

class SystemFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (atlas.AddSystemFonts() == 0) GTEST_SKIP() << "no system fonts installed";
  }
  FontAtlas atlas;
};

TEST_F(SystemFontTest, ChainCoversEveryScriptOfTheGame) {
  for (uint32_t cp : {uint32_t{'A'}, uint32_t{0x0416} /* Ж */, uint32_t{0x03A9} /* Ω */,
                      uint32_t{0x7B2C} /* 第 */, uint32_t{0x3042} /* あ */,
                      uint32_t{0xD55C} /* 한 */, uint32_t{0xF091} /* trophy icon */})
    EXPECT_TRUE(atlas.Covers(cp)) << std::hex << cp;
}

TEST_F(SystemFontTest, MissingCharacterShowsAQuestionMark) {
  const FontAtlas::Glyph q = atlas.GetGlyph('?');
  // 0x10FFFD is a valid private-use code point that fonts rarely fill. An equal uvMin means it is
  // drawn from the same place in the atlas as '?'.
  const FontAtlas::Glyph missing = atlas.GetGlyph(0x10FFFD);
  EXPECT_EQ(missing.uvMin, q.uvMin);
  EXPECT_GT(missing.advance, 0.0f);
}

TEST_F(SystemFontTest, AnchorsPlaceTheTextInItsBox) {
  const Rect box{{0.0f, 0.0f}, {400.0f, 100.0f}};
  struct Case {
    TextAnchor anchor;
    float expectLeft, expectRight;  // where the ink's horizontal middle must lie
    float expectBottom, expectTop;  // where its vertical middle must lie
  };
  // The ranges are wide because glyph shapes depend on the installed fonts. Y grows upwards: a
  // 40-unit line at the top of the box spans 60 to 100, and its middle, 80, lies within 70 to 100.
  const Case cases[] = {
      {TextAnchor::MiddleCenter, 190, 210, 35, 65},
      {TextAnchor::UpperLeft, 0, 100, 70, 100},
      {TextAnchor::LowerRight, 300, 400, 0, 30},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> v;
    FontAtlas::TextStyle style;
    style.lineHeight = 40.0f;
    style.anchor = c.anchor;
    atlas.AppendText(v, "Hello", box, style);
    ASSERT_EQ(v.size(), 5u * 6u);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex& x : v) {
      lo = glm::min(lo, glm::vec2(x.position));
      hi = glm::max(hi, glm::vec2(x.position));
    }
    const glm::vec2 mid = (lo + hi) * 0.5f;
    EXPECT_GE(mid.x, c.expectLeft) << static_cast<int>(c.anchor);
    EXPECT_LE(mid.x, c.expectRight) << static_cast<int>(c.anchor);
    EXPECT_GE(mid.y, c.expectBottom) << static_cast<int>(c.anchor);
    EXPECT_LE(mid.y, c.expectTop) << static_cast<int>(c.anchor);
    EXPECT_GE(lo.x, box.min.x - 1.0f);
    EXPECT_LE(hi.x, box.max().x + 1.0f);
  }
}

TEST_F(SystemFontTest, OutlineDrawsShiftedCopiesUnderTheText) {
  std::vector<Vertex> plain, outlined;
  FontAtlas::TextStyle style;
  style.color = {1, 1, 1, 1};
  atlas.AppendText(plain, "Go", Rect{}, style);
  style.outline = true;
  style.outlineColor = {0, 0, 0, 1};
  atlas.AppendText(outlined, "Go", Rect{}, style);
  // Eight shifted copies plus the text itself: two letters give 12 vertices plain and 108
  // outlined. The text comes last so that it is drawn over its outline.
  ASSERT_EQ(outlined.size(), plain.size() * 9);
  EXPECT_EQ(outlined.front().color, style.outlineColor);
  EXPECT_EQ(outlined.back().color, style.color);
}

}  // namespace
}  // namespace Engine::Gl
