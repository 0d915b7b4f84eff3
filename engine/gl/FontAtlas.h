#pragma once
// Glyphs for UI and world text, rasterised on demand from a chain of TrueType fonts into one 8-bit
// coverage atlas. A character comes from the first font of the chain that has it (Latin, Greek and
// Cyrillic from Lato, CJK from WenQuanYi Micro Hei, icons from Font Awesome's private-use range),
// so every language of the game renders with the same call. A character no font has shows as '?'.
//
// The atlas is plain memory: the GL side uploads it when `dirty()`. When it fills up it is wiped
// and refilled with the glyphs asked for from then on (generation() counts the wipes).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gl/Vertex.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextFit.h"

namespace Engine::Gl {

class FontAtlas : public GlyphMetrics {
 public:
  static constexpr int kSize = 2048;            // atlas width and height in pixels
  static constexpr float kPixelHeight = 48.0f;  // rasterised line height

  struct Glyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec2 offset{0.0f};  // lower-left corner from the pen on the baseline, pixels, y up
    glm::vec2 size{0.0f};    // pixels
    float advance = 0.0f;    // pixels
  };

  struct TextStyle {
    float lineHeight = 1.0f;  // units per line
    TextAnchor anchor = TextAnchor::MiddleCenter;
    glm::vec4 color{1.0f};
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  };

  FontAtlas();
  ~FontAtlas() override;

  // Adds a font file (.ttf, or the first face of a .ttc) to the end of the chain; false (and the
  // chain unchanged) when the file is missing or not a font.
  bool AddFont(const std::string& path);
  // Adds the game's system fonts; returns how many could be read.
  int AddSystemFonts();
  size_t fontCount() const { return fonts_.size(); }
  // Whether some font of the chain has the character.
  bool Covers(uint32_t codepoint) const;

  const Glyph& GetGlyph(uint32_t codepoint);
  // Width of one line of UTF-8 text at kPixelHeight, in pixels.
  float LineWidth(std::string_view utf8);
  // The advance of a character for a line height of 1 (the measure text fitting uses).
  float Advance(uint32_t codepoint) override { return GetGlyph(codepoint).advance / kPixelHeight; }
  glm::vec2 Overhang(uint32_t codepoint) override;

  // Appends the quads of `utf8` ('\n' breaks lines) placed in `box` by the style's anchor; a
  // zero-size box places the text around that point. y grows upwards. With `outline`, copies in
  // the outline colour shifted in eight directions come first.
  void AppendText(std::vector<Vertex>& out, std::string_view utf8, const Rect& box,
                  const TextStyle& style);

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  uint64_t generation() const { return generation_; }

  // Decodes one UTF-8 character at `i` and moves `i` past it; malformed bytes give U+FFFD.
  static uint32_t NextCodepoint(std::string_view s, size_t& i) {
    return Engine::NextCodepoint(s, i);
  }

 private:
  struct Font;
  const Glyph& Rasterise(uint32_t codepoint);
  bool Place(int w, int h, glm::ivec2& at);
  void Reset();
  void AppendGlyphs(std::vector<Vertex>& out, std::string_view utf8, const Rect& box,
                    const TextStyle& style, glm::vec2 shift, const glm::vec4& color);

  std::vector<std::unique_ptr<Font>> fonts_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  glm::ivec2 cursor_{1, 1};
  int shelfHeight_ = 0;
  bool dirty_ = true;
  uint64_t generation_ = 0;
  float ascent_ = kPixelHeight * 0.8f;  // the first font's ascent at kPixelHeight
};

}  // namespace Engine::Gl
