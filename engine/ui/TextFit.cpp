#include "engine/ui/TextFit.h"

#include <algorithm>
#include <vector>

namespace Engine {

uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = 0;
  uint32_t cp = 0;
  if ((c & 0xE0) == 0xC0)
    extra = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    extra = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    extra = 3, cp = c & 0x07;
  else
    return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

bool BreaksAround(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFF00 && cp <= 0xFFEF);    // full-width forms
}

namespace {

// Punctuation that never starts a line (it stays with the character before it).
bool ClosesLine(uint32_t cp) {
  switch (cp) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF1A:
    case 0xFF1B:
    case 0x300D:
    case 0x300F:
    case 0xFF09:
    case 0x30FC:
    case 0x3063:
    case 0x30C3:
    case '!':
    case '?':
    case '.':
    case ',':
    case ':':
    case ';':
    case ')':
      return true;
    default:
      return false;
  }
}

// An unbreakable run of the text: bytes [begin, end), its width, and whether a space stood before.
struct Piece {
  size_t begin, end;
  float width;
  bool spaceBefore;
};

struct Line {
  size_t begin = 0, end = 0;
  float width = 0.0f;
};

// The width of a line's ink: its advances, and the ink of its first and last characters that
// reaches past them.
float Width(std::string_view s, GlyphMetrics& m) {
  if (s.empty()) return 0.0f;
  float w = 0.0f;
  size_t i = 0;
  const uint32_t first = NextCodepoint(s, i);
  uint32_t last = first;
  w += m.Advance(first);
  while (i < s.size()) {
    last = NextCodepoint(s, i);
    w += m.Advance(last);
  }
  return w + m.Overhang(first).x + m.Overhang(last).y;
}

// The pieces of one line of the source (no '\n' inside).
std::vector<Piece> Pieces(std::string_view line, GlyphMetrics& m) {
  std::vector<Piece> out;
  bool space = false;
  size_t i = 0;
  while (i < line.size()) {
    size_t at = i;
    uint32_t cp = NextCodepoint(line, i);
    if (cp == ' ') {
      space = true;
      continue;
    }
    Piece p{at, i, m.Advance(cp), space};
    space = false;
    // A word runs to the next space or the next character that may be broken around; a character
    // that may be broken around is a piece of its own, with the punctuation that follows it.
    bool single = BreaksAround(cp);
    while (i < line.size()) {
      size_t next = i;
      const uint32_t c = NextCodepoint(line, next);
      if (c == ' ') break;
      if (!ClosesLine(c) && (single || BreaksAround(c))) break;
      p.end = next;
      p.width += m.Advance(c);
      i = next;
    }
    out.push_back(p);
  }
  return out;
}

// Greedy wrapping of one source line at `width`; pieces wider than the line are cut between
// characters.
void Wrap(std::string_view line, size_t offset, float width, GlyphMetrics& m,
          std::vector<Line>& out) {
  const float space = m.Advance(' ');
  Line current{offset, offset, 0.0f};
  bool empty = true;
  auto push = [&] {
    out.push_back(current);
    empty = true;
  };
  for (const Piece& p : Pieces(line, m)) {
    const float gap = empty || !p.spaceBefore ? 0.0f : space;
    if (!empty && current.width + gap + p.width > width) push();
    if (empty) {
      current = {offset + p.begin, offset + p.begin, 0.0f};
      empty = false;
    } else {
      current.width += gap;
    }
    if (current.width + p.width <= width || current.end > current.begin) {
      current.end = offset + p.end;
      current.width += p.width;
      continue;
    }
    // A word too long for a line of its own: as many characters as fit on each line.
    for (size_t i = p.begin; i < p.end;) {
      size_t next = i;
      const float w = m.Advance(NextCodepoint(line, next));
      if (current.end > current.begin && current.width + w > width) {
        push();
        current = {offset + i, offset + i, 0.0f};
        empty = false;
      }
      current.end = offset + next;
      current.width += w;
      i = next;
    }
  }
  if (empty) current = {offset + line.size(), offset + line.size(), 0.0f};
  out.push_back(current);
}

// The text's lines at a line width of `width` (in line heights); no wrapping when width < 0.
std::vector<Line> Lines(std::string_view text, float width, GlyphMetrics& m) {
  std::vector<Line> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (width < 0.0f) {
      lines.push_back({start, end, Width(line, m)});
    } else {
      const size_t from = lines.size();
      Wrap(line, start, width, m, lines);
      for (size_t k = from; k < lines.size(); ++k)
        lines[k].width = Width(text.substr(lines[k].begin, lines[k].end - lines[k].begin), m);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

FittedText Join(std::string_view text, const std::vector<Line>& lines, float fontSize) {
  FittedText out;
  out.fontSize = fontSize;
  float widest = 0.0f;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k) out.text += '\n';
    out.text.append(text.substr(lines[k].begin, lines[k].end - lines[k].begin));
    widest = std::max(widest, lines[k].width);
  }
  out.size = {widest * fontSize, static_cast<float>(lines.size()) * fontSize};
  return out;
}

}  // namespace

FittedText FitText(std::string_view utf8, glm::vec2 box, const TextFitSettings& s,
                   GlyphMetrics& metrics) {
  const float wished = std::max(s.fontSize, 0.0f);
  const float floor = std::clamp(s.minFontSize, 0.0f, wished);
  const float margin = 2.0f * s.margin;
  // A rectangle without width or height places the text around a point: no limit that way.
  constexpr float kUnbounded = 1e9f;
  if (box.x <= 0.0f) box.x = kUnbounded;
  if (box.y <= 0.0f) box.y = kUnbounded;
  // The room for the text at line height `size`, in line heights.
  auto room = [&](float size) {
    return size > 0.0f ? glm::max(box / size - margin, glm::vec2(0.0f)) : glm::vec2(0.0f);
  };
  if (!s.wrap) {
    const std::vector<Line> lines = Lines(utf8, -1.0f, metrics);
    if (!s.shrink || wished <= 0.0f) return Join(utf8, lines, wished);
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float count = static_cast<float>(lines.size());
    // Width and height both scale with the line height, outline included.
    float size = wished;
    if (widest > 0.0f) size = std::min(size, box.x / (widest + margin));
    size = std::min(size, box.y / (count + margin));
    return Join(utf8, lines, std::max(size, floor));
  }
  auto fits = [&](float size, std::vector<Line>& lines) {
    const glm::vec2 r = room(size);
    lines = Lines(utf8, r.x, metrics);
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    return static_cast<float>(lines.size()) <= r.y + 1e-4f && widest <= r.x + 1e-4f;
  };
  std::vector<Line> lines;
  if (fits(wished, lines) || !s.shrink || wished <= 0.0f) return Join(utf8, lines, wished);
  std::vector<Line> atFloor;
  if (!fits(floor, atFloor)) return Join(utf8, atFloor, floor);
  // The largest size that fits, to a tenth of a unit: fewer lines never need a smaller size.
  float lo = floor, hi = wished;
  lines = atFloor;
  while (hi - lo > 0.1f) {
    const float mid = 0.5f * (lo + hi);
    std::vector<Line> trial;
    if (fits(mid, trial)) {
      lo = mid;
      lines = std::move(trial);
    } else {
      hi = mid;
    }
  }
  return Join(utf8, lines, lo);
}

}  // namespace Engine
