/*
 * Turns UTF-8 text into textured triangles, rasterising each character the first time it is
 * measured or drawn. A lookup goes to the glyph table, then to the font chain, then to a packer
 * that finds room in the pixel buffer. Layout measures a line before it places it, so both steps
 * share the same cached glyphs. Fonts should be added before text is drawn, because a cached
 * fallback glyph is not looked up again until the atlas is wiped.
 */
#include "engine/gl/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/gl/FontFiles.h"

namespace Engine::Gl {

// stb_truetype's info keeps a pointer into data, so the bytes must stay unchanged for as long as
// the font is used.
struct FontAtlas::Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1.0f;
};

namespace {

constexpr int kPadding = 2;

}  // namespace

FontAtlas::FontAtlas() : pixels_(static_cast<size_t>(kSize) * kSize, 0) {}
FontAtlas::~FontAtlas() = default;

bool FontAtlas::AddFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  auto font = std::make_unique<Font>();
  font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The calls below are given no length and cannot check bounds themselves, so very short files
  // are refused first.
  if (font->data.size() < 12) return false;
  const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) return false;
  // The scale maps ascent minus descent to kPixelHeight. With an ascent of 1600 and a descent of
  // -400 it is 48 / 2000 = 0.024, which makes the ascent 38.4 pixels.
  font->scale = stbtt_ScaleForPixelHeight(&font->info, kPixelHeight);
  // Only the first font sets the ascent, so characters from different fonts share one baseline.
  if (fonts_.empty()) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * font->scale;
  }
  fonts_.push_back(std::move(font));
  return true;
}

int FontAtlas::AddSystemFonts() {
  int added = 0;
  for (const std::string& path : FindFontFiles(GameFontFaces())) added += AddFont(path) ? 1 : 0;
  return added;
}

bool FontAtlas::Covers(uint32_t codepoint) const {
  for (const auto& f : fonts_)
    if (stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint)) != 0) return true;
  return false;
}

// Makes all earlier uv coordinates and Glyph references stale. The new generation is how holders
// of old vertices can tell.
void FontAtlas::Reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cursor_ = {1, 1};
  shelfHeight_ = 0;
  dirty_ = true;
  ++generation_;
}

// Packs glyphs left to right on shelves as high as their tallest glyph. From an empty atlas, a
// 30x40 glyph lands at (1, 1) and a 20x50 one at (33, 1); the next shelf starts at y = 1 + 50 + 2
// = 53.
bool FontAtlas::Place(int w, int h, glm::ivec2& at) {
  if (w + kPadding > kSize || h + kPadding > kSize) return false;
  if (cursor_.x + w + kPadding > kSize) {
    cursor_ = {1, cursor_.y + shelfHeight_ + kPadding};
    shelfHeight_ = 0;
  }
  if (cursor_.y + h + kPadding > kSize) return false;
  at = cursor_;
  cursor_.x += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  return Rasterise(codepoint);
}

const FontAtlas::Glyph& FontAtlas::Rasterise(uint32_t codepoint) {
  const Font* font = nullptr;
  int index = 0;
  for (const auto& f : fonts_) {
    index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    // Index 0 is the font's missing-character glyph, so the search goes on down the chain.
    if (index != 0) {
      font = f.get();
      break;
    }
  }
  if (!font) {
    // Nothing has it: show a question mark (or nothing at all without fonts).
    if (codepoint == '?' || fonts_.empty()) return glyphs_[codepoint];
    // Goes one level deep at most, since a missing '?' was caught above and cached as an empty
    // glyph. The copy shares the question mark's pixels and takes no new room.
    const Glyph q = GetGlyph('?');
    return glyphs_[codepoint] = q;
  }
  Glyph g;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * font->scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&font->info, index, font->scale, font->scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // Blank characters such as a space have no bitmap; they keep size 0 and only move the pen.
  if (w > 0 && h > 0) {
    glm::ivec2 at;
    if (!Place(w, h, at)) {
      Reset();
      // A glyph too big even for an empty atlas is cached with its advance alone, so it leaves a
      // gap and is not tried again.
      if (!Place(w, h, at)) return glyphs_[codepoint] = g;
    }
    stbtt_MakeGlyphBitmap(&font->info, &pixels_[static_cast<size_t>(at.y) * kSize + at.x], w, h,
                          kSize, font->scale, font->scale, index);
    dirty_ = true;
    // Rows are stored top-down; uv y grows with the row, so the glyph's top sits at uvMin.y.
    g.uvMin = glm::vec2(at) / static_cast<float>(kSize);
    g.uvMax = glm::vec2(at + glm::ivec2(w, h)) / static_cast<float>(kSize);
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    // The bitmap box counts y downwards from the baseline, so its bottom edge y1 is negated. A
    // descender with y1 = 10 starts its quad 10 pixels below the baseline.
    g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
  }
  return glyphs_[codepoint] = g;
}

float FontAtlas::LineWidth(std::string_view utf8) {
  float width = 0.0f;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n') break;
    width += GetGlyph(cp).advance;
  }
  return width;
}

// How far the ink reaches left of the pen (x) and past the advance (y), for a line height of 1. An
// offset of -3, width 30 and advance 25 give 3 / 48 and 2 / 48; ink that stays inside counts as 0.
glm::vec2 FontAtlas::Overhang(uint32_t codepoint) {
  const Glyph& g = GetGlyph(codepoint);
  if (g.size.x <= 0.0f) return glm::vec2(0.0f);
  const float left = -g.offset.x, right = g.offset.x + g.size.x - g.advance;
  return glm::max(glm::vec2(left, right), glm::vec2(0.0f)) / kPixelHeight;
}

void FontAtlas::AppendText(std::vector<Vertex>& out, std::string_view utf8, const Rect& box,
                           const TextStyle& style) {
  if (style.outline) {
    const float w = style.lineHeight * kOutlineWidth;
    static constexpr glm::vec2 kDirections[8] = {{1, 0},        {-1, 0},       {0, 1},
                                                 {0, -1},       {0.7f, 0.7f},  {-0.7f, 0.7f},
                                                 {0.7f, -0.7f}, {-0.7f, -0.7f}};
    // The diagonals use 0.7 so that all eight copies lie about the same distance out. They are
    // appended first so that the fill, drawn later, covers them.
    for (glm::vec2 d : kDirections) AppendGlyphs(out, utf8, box, style, d * w, style.outlineColor);
  }
  AppendGlyphs(out, utf8, box, style, {0.0f, 0.0f}, style.color);
}

void FontAtlas::AppendGlyphs(std::vector<Vertex>& out, std::string_view utf8, const Rect& box,
                             const TextStyle& style, glm::vec2 shift, const glm::vec4& color) {
  const float scale = style.lineHeight / kPixelHeight;
  size_t lines = 1;
  for (char c : utf8) lines += c == '\n' ? 1 : 0;
  const float total = static_cast<float>(lines) * style.lineHeight;
  // An anchor value of 5 gives column 2 and row 1: right and middle.
  const int a = static_cast<int>(style.anchor);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = box.max().y;
  if (row == 1) top = box.center().y + total * 0.5f;
  if (row == 2) top = box.min.y + total;
  size_t lineStart = 0;
  for (size_t line = 0; line < lines; ++line) {
    size_t lineEnd = utf8.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = utf8.size();
    const std::string_view text = utf8.substr(lineStart, lineEnd - lineStart);
    const float width = LineWidth(text) * scale;
    // Text set against an edge keeps its ink inside: the outline and any glyph part reaching
    // past the pen stay within the box.
    const float edge = style.outline ? style.lineHeight * kOutlineWidth : 0.0f;
    float x = box.min.x;
    if (column == 0 && !text.empty()) {
      size_t i = 0;
      x += edge + Overhang(NextCodepoint(text, i)).x * style.lineHeight;
    }
    if (column == 1) x = box.center().x - width * 0.5f;
    if (column == 2) {
      uint32_t last = 0;
      for (size_t i = 0; i < text.size();) last = NextCodepoint(text, i);
      // The width ends at the last advance, so the last character's overhang is taken off as well.
      // An empty line leaves last at 0 and skips that lookup.
      x = box.max().x - width - edge - (last ? Overhang(last).y * style.lineHeight : 0.0f);
    }
    const float baseline = top - static_cast<float>(line) * style.lineHeight - ascent_ * scale;
    glm::vec2 pen{x + shift.x, baseline + shift.y};
    for (size_t i = 0; i < text.size();) {
      // The reference holds only until the next lookup, which may wipe the table, so it is used up
      // within this pass.
      const Glyph& g = GetGlyph(NextCodepoint(text, i));
      if (g.size.x > 0.0f) {
        Rect r{pen + g.offset * scale, g.size * scale};
        // Flip v: the glyph's top row is at uvMin.y.
        Vertex q[4];
        const glm::vec2 lo = r.min, hi = r.max();
        const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        const glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y},
                                  {g.uvMax.x, g.uvMax.y},
                                  {g.uvMax.x, g.uvMin.y},
                                  {g.uvMin.x, g.uvMin.y}};
        for (int k = 0; k < 4; ++k) {
          q[k].position = {corners[k], 0.0f};
          q[k].color = color;
          q[k].uv = uvs[k];
        }
        // Two triangles sharing the lower-left to upper-right diagonal: six vertices per glyph,
        // with no index buffer.
        out.insert(out.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
      }
      pen.x += g.advance * scale;
    }
    // After the last line this is one past the end, where substr would throw, but the line count
    // stops the loop first. A trailing '\n' leaves it exactly at the end and gives one empty line.
    lineStart = lineEnd + 1;
  }
}

}  // namespace Engine::Gl
