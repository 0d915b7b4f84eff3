#include "application/scene/FigureCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace Corvel::Application::SceneData {

namespace {

using Kind = FigurePart::Kind;
using Span = std::pair<float, float>;  // a closed stretch [first, second]
constexpr float kEps = 1e-4f;

// A piece as laid on the road.
struct Box {
  Kind kind;
  float x0, x1, z0, z1, y0, y1;
  bool rising;
};

std::vector<Box> Lay(const FigureLayout& f, float x, bool turned) {
  std::vector<Box> boxes;
  for (const FigurePart& p : f.parts) {
    const float cx = (turned ? -p.at.x : p.at.x) + x;
    const float cz = turned ? -p.at.y : p.at.y;
    boxes.push_back({p.kind, cx - p.size.x * 0.5f, cx + p.size.x * 0.5f, cz - p.size.z * 0.5f,
                     cz + p.size.z * 0.5f, p.y, p.y + p.size.y, turned ? !p.rising : p.rising});
  }
  return boxes;
}

bool Harmful(const Box& b) { return b.kind != Kind::Ramp; }

bool Overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 - kEps && b0 < a1 - kEps; }

class Sweep {
 public:
  Sweep(const FigureCheckSettings& s, std::vector<Box> boxes) : s_(s), boxes_(std::move(boxes)) {
    for (const Box& b : boxes_) {
      if (const auto z = Blocking(b)) {
        edges_.push_back(z->first);
        edges_.push_back(z->second);
      }
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  }

  // Whether a ball standing anywhere in `from` at z gets past the figure on the ground, or by
  // any ramp it can reach.
  bool Reach(float z, std::vector<Span> from, int depth = 0) const {
    if (depth > 8) return false;  // ramps feeding ramps: give up rather than loop
    std::vector<Span> reach = Free(z + kEps);
    reach = Connect(reach, from);
    for (size_t i = 0; i < edges_.size(); ++i) {
      const float e = edges_[i];
      if (e <= z + kEps) continue;
      if (reach.empty()) return false;
      if (Launch(e, reach, depth)) return true;
      const float next = i + 1 < edges_.size() ? edges_[i + 1] : e + 1.0f;
      reach = Connect(Free(0.5f * (e + next)), reach);
    }
    return !reach.empty();
  }

 private:
  // The z stretch over which a piece stops a ball on the ground, if it does. A ramp rising
  // ahead is entered (and then launches) rather than rolled through; one rising the other way
  // shows its high end first, a wall.
  std::optional<Span> Blocking(const Box& b) const {
    const float r = s_.radius;
    if (b.kind == Kind::Ramp) {
      if (b.rising) return Span{b.z0 - r, b.z1 + r};
      return Span{b.z0 - r, b.z0 + r};
    }
    if (b.y0 >= 2.0f * r - kEps) return std::nullopt;  // overhead: the ball rolls under
    return Span{b.z0 - r, b.z1 + r};
  }

  // Free stretches of ball centres (each a gap of at least `gap`) at z.
  std::vector<Span> Free(float z) const {
    const float half = s_.gap * 0.5f;
    std::vector<Span> taken;
    for (const Box& b : boxes_) {
      const auto zs = Blocking(b);
      if (zs && z > zs->first && z < zs->second) taken.push_back({b.x0 - half, b.x1 + half});
    }
    std::sort(taken.begin(), taken.end());
    std::vector<Span> free;
    float at = -s_.halfWidth + half;
    const float hi = s_.halfWidth - half;
    for (const Span& t : taken) {
      if (t.first >= at) free.push_back({at, std::min(t.first, hi)});
      at = std::max(at, t.second);
    }
    if (at <= hi + kEps) free.push_back({at, hi});
    std::vector<Span> kept;
    for (const Span& f : free)
      if (f.second >= f.first - kEps) kept.push_back(f);
    return kept;
  }

  static std::vector<Span> Connect(const std::vector<Span>& next, const std::vector<Span>& from) {
    std::vector<Span> out;
    for (const Span& n : next) {
      for (const Span& f : from) {
        if (n.first <= f.second + kEps && f.first <= n.second + kEps) {
          out.push_back(n);
          break;
        }
      }
    }
    return out;
  }

  // Ramps whose front edge is at `e`: a ball in `reach` lined up with one rides it and flies.
  bool Launch(float e, const std::vector<Span>& reach, int depth) const {
    const float r = s_.radius;
    for (const Box& ramp : boxes_) {
      if (ramp.kind != Kind::Ramp || !ramp.rising || std::fabs(ramp.z0 - r - e) > kEps) continue;
      const float lo = ramp.x0 + r, hi = ramp.x1 - r;
      for (const Span& span : reach) {
        const float a = std::max(lo, span.first), b = std::min(hi, span.second);
        if (a > b + kEps) continue;
        for (float x = a;; x += s_.step) {
          if (x > b) x = b;
          if (Flies(ramp, x, depth)) return true;
          if (x >= b) break;
        }
      }
    }
    return false;
  }

  // The ball leaves the ramp's top at lateral x; true when at every speed it clears every
  // shape, lands on free road and goes on from there.
  bool Flies(const Box& ramp, float x, int depth) const {
    const float r = s_.radius;
    const float height = ramp.y1, length = std::max(ramp.z1 - ramp.z0, 0.01f);
    const float angle = std::atan2(height - ramp.y0, length);
    for (float v : s_.speeds) {
      const float vz = v * std::cos(angle), vy = v * std::sin(angle);
      const float up = s_.gravity + s_.pull * v;
      const float rise = vy / up, top = vy * vy / (2.0f * up);
      float land = -1.0f;
      for (float d = 0.05f; d < 200.0f; d += 0.05f) {
        const float t = d / vz;
        const float bottom = t < rise ? height + vy * t - 0.5f * up * t * t
                                      : height + top - 0.5f * s_.gravity * (t - rise) * (t - rise);
        const float z = ramp.z1 + d;
        for (const Box& b : boxes_) {
          if (Harmful(b) && Overlaps(x - r, x + r, b.x0, b.x1) && Overlaps(z - r, z + r, b.z0, b.z1) &&
              Overlaps(bottom, bottom + 2.0f * r, b.y0, b.y1))
            return false;
        }
        if (bottom <= Support(x, z) + kEps) {
          land = z;
          break;
        }
      }
      if (land < 0.0f || !Reach(land, {{x, x}}, depth + 1)) return false;
    }
    return true;
  }

  // Height of the ground under (x, z): the road, or a ramp's surface.
  float Support(float x, float z) const {
    float y = 0.0f;
    for (const Box& b : boxes_) {
      if (b.kind != Kind::Ramp || x < b.x0 || x > b.x1 || z < b.z0 || z > b.z1) continue;
      const float k = (z - b.z0) / std::max(b.z1 - b.z0, 0.01f);
      y = std::max(y, b.y0 + (b.y1 - b.y0) * (b.rising ? k : 1.0f - k));
    }
    return y;
  }

  const FigureCheckSettings& s_;
  std::vector<Box> boxes_;
  std::vector<float> edges_;
};

std::string Place(float x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

}  // namespace

bool FigureCheck::Passable(const FigureLayout& figure, float x, bool turned) const {
  Sweep sweep(s_, Lay(figure, x, turned));
  return sweep.Reach(-1e4f, {{-s_.halfWidth, s_.halfWidth}});
}

std::vector<float> FigureCheck::Places(const FigureLayout& figure) const {
  std::vector<glm::vec2> ranges = figure.positions;
  if (ranges.empty() || figure.index == 1) ranges = {{-s_.reach, s_.reach}};
  std::vector<float> places;
  for (const glm::vec2& range : ranges) {
    const float lo = std::max(range.x, -s_.reach), hi = std::min(range.y, s_.reach);
    if (lo > hi) continue;
    for (int i = 0;; ++i) {
      const float x = std::min(lo + s_.step * static_cast<float>(i), hi);
      places.push_back(x);
      if (x >= hi) break;
    }
  }
  return places;
}

std::string FigureCheck::Problem(const FigureLayout& figure) const {
  if (Places(figure).empty()) return "no lateral range reaches the road (-4 to 4)";
  for (float x : Places(figure)) {
    if (!Passable(figure, x, false))
      return "no gap of " + Place(s_.gap) + " nor a way over at x = " + Place(x);
    if ((x >= 0.0f || figure.index == 1) && !Passable(figure, x, true))
      return "no gap of " + Place(s_.gap) + " nor a way over at x = " + Place(x) + " (turned)";
  }
  return {};
}

}  // namespace Corvel::Application::SceneData
