#pragma once
// Fitting a label's text into its box. A text that is too wide or too tall is set smaller, down to
// a floor; a wrapping label first breaks its lines at spaces (between any two characters of
// Chinese, Japanese and Korean, which are written without spaces) and only shrinks when the wrapped
// lines still do not fit. A word wider than the box on its own is cut between characters.
//
// The measures come from the font through GlyphMetrics, so the fit is exact for the font drawn.
// All sizes are in the label's own units (canvas units before any scaling of the label); a box
// without width (or height) sets no limit in that direction.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace Engine {

// What the layout needs of a font: the advance of a character for a line height of 1.
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual float Advance(uint32_t codepoint) = 0;
  // How far the ink of a character reaches past its advance box: (left of the pen, right of
  // the advance), never negative.
  virtual glm::vec2 Overhang(uint32_t) { return glm::vec2(0.0f); }
};

// The width of a text outline, per unit of line height.
inline constexpr float kOutlineWidth = 0.06f;

struct TextFitSettings {
  float fontSize = 40.0f;     // the wished line height
  float minFontSize = 20.0f;  // the floor of the shrinking
  bool wrap = false;          // break lines to fit the width
  bool shrink = true;         // set smaller to fit
  float margin = 0.0f;        // ink drawn around the glyphs (an outline), per unit of line height
};

struct FittedText {
  std::string text;       // the lines joined by '\n'
  float fontSize = 0.0f;  // the line height chosen
  glm::vec2 size{0.0f};   // width of the widest line and height of all lines, at fontSize
};

FittedText FitText(std::string_view utf8, glm::vec2 box, const TextFitSettings& settings,
                   GlyphMetrics& metrics);

// Decodes one UTF-8 character at `i` and moves `i` past it; malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);
// Characters of scripts written without spaces, where a line may break before and after them.
bool BreaksAround(uint32_t codepoint);

}  // namespace Engine
