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

// The same places as `spans`, as few sorted stretches that neither overlap nor touch.
std::vector<Span> Merged(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end());
  std::vector<Span> out;
  for (const Span& s : spans) {
    if (!out.empty() && s.first <= out.back().second + kEps)
      out.back().second = std::max(out.back().second, s.second);
    else
      out.push_back(s);
  }
  return out;
}

// Lateral places a ball may come from, every quarter unit across the road.
std::vector<float> Starts(float halfWidth) {
  std::vector<float> out;
  for (int i = 0;; ++i) {
    const float x = std::min(-halfWidth + 0.25f * static_cast<float>(i), halfWidth);
    out.push_back(x);
    if (x >= halfWidth) break;
  }
  return out;
}

// Where the way past closes, for the message.
struct Pinch {
  bool found = false;
  float z0 = 0.0f, z1 = 0.0f;      // the stretch of road over which the ball had to move
  float need = 0.0f, have = 0.0f;  // sideways distance needed, and what a finger gives
};

class Sweep {
 public:
  Sweep(const FigureCheckSettings& s, std::vector<Box> boxes, float speed)
      : s_(s), boxes_(std::move(boxes)), speed_(speed) {
    for (const Box& b : boxes_) {
      if (const auto z = Blocking(b)) {
        edges_.push_back(z->first);
        edges_.push_back(z->second);
      }
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  }

  // Whether a person gets the ball past, from any lateral place it may come from.
  bool FromAnywhere() {
    const float road = s_.halfWidth;
    const float front = edges_.empty() ? 0.0f : edges_.front();
    if (s_.lateral <= 0.0f) return Reach(front - 1.0f, {{-road, road}});
    // From the moment the person makes the figure out, minus the reaction, the ball slides
    // towards the way through.
    const float time = std::max(0.0f, s_.sight / speed_ - s_.reaction);
    const float spread = s_.lateral * time;
    if (spread >= 2.0f * road) return Reach(front - 1.0f, {{-road, road}});
    for (float x0 : Starts(road))
      if (!Reach(front - 1.0f, {{x0 - spread, x0 + spread}})) return false;
    return true;
  }

  // Whether a ball standing anywhere in `from` at z gets past the figure on the ground, or by
  // any ramp it can reach.
  bool Reach(float z, std::vector<Span> from, int depth = 0) {
    if (depth > 8) return false;  // ramps feeding ramps: give up rather than loop
    float at = z;
    std::vector<Span> reach = Enter(Free(z + kEps), from);
    for (size_t i = 0; i < edges_.size(); ++i) {
      const float e = edges_[i];
      if (e <= z + kEps) continue;
      if (reach.empty()) return false;
      // Steering between `at` and `e`, within the stretches free there.
      const std::vector<Span> here = Free(0.5f * (at + e));
      const std::vector<Span> moved = Slide(reach, here, e - at);
      if (Launch(e, moved, depth)) return true;
      const float next = i + 1 < edges_.size() ? edges_[i + 1] : e + 1.0f;
      const std::vector<Span> ahead = Free(0.5f * (e + next));
      reach = Enter(ahead, moved);
      if (reach.empty()) NotePinch(moved, ahead, at, e);
      at = e;
    }
    return !reach.empty();
  }

  const Pinch& pinch() const { return pinch_; }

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

 public:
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

  // The places of `from` that lie in a stretch of `next`: where the ball can be as it passes
  // from one part of the road to the next.
  static std::vector<Span> Enter(const std::vector<Span>& next, const std::vector<Span>& from) {
    std::vector<Span> out;
    for (const Span& n : next)
      for (const Span& f : from) {
        const float a = std::max(n.first, f.first), b = std::min(n.second, f.second);
        if (a <= b + kEps) out.push_back({a, std::max(a, b)});
      }
    return Merged(std::move(out));
  }

 private:
  // How far sideways the ball gets in `time` from standing: the ball follows the finger `lag`
  // late, so it gathers sideways speed over that time first.
  float Reach(float time) const {
    if (s_.lateral <= 0.0f) return 1e6f;
    if (time < s_.lag) return s_.lateral * time * time / (2.0f * std::max(s_.lag, 1e-6f));
    return s_.lateral * (time - 0.5f * s_.lag);
  }

  // Where the ball can be after `length` of road, starting in `reach`, each place moving within
  // its own stretch of `free` no faster than a finger moves it.
  std::vector<Span> Slide(const std::vector<Span>& reach, const std::vector<Span>& free,
                          float length) const {
    const float d = Reach(length / speed_);
    std::vector<Span> out;
    for (const Span& f : free)
      for (const Span& r : reach) {
        if (r.second < f.first - kEps || r.first > f.second + kEps) continue;
        out.push_back({std::max(f.first, r.first - d), std::min(f.second, r.second + d)});
      }
    return Merged(std::move(out));
  }

  void NotePinch(const std::vector<Span>& moved, const std::vector<Span>& ahead, float z0,
                 float z1) {
    if (pinch_.found || moved.empty() || ahead.empty()) return;
    float need = 1e9f;
    for (const Span& m : moved)
      for (const Span& a : ahead)
        need = std::min(need, std::max(a.first - m.second, m.first - a.second));
    const float d = Reach((z1 - z0) / speed_);
    pinch_ = {true, z0, z1, need + d, d};
  }

  // Ramps whose front edge is at `e`: a ball in `reach` lined up with one rides it and flies.
  bool Launch(float e, const std::vector<Span>& reach, int depth) {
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

  // The ball leaves the ramp's top at lateral x; true when it clears every shape, lands on free
  // road and goes on from there.
  bool Flies(const Box& ramp, float x, int depth) {
    const float r = s_.radius;
    const float height = ramp.y1, length = std::max(ramp.z1 - ramp.z0, 0.01f);
    const float angle = std::atan2(height - ramp.y0, length);
    const float v = speed_;
    const float vz = v * std::cos(angle), vy = v * std::sin(angle);
    const float up = s_.gravity + s_.pull * v;
    const float rise = vy / up, top = vy * vy / (2.0f * up);
    for (float d = 0.05f; d < 200.0f; d += 0.05f) {
      const float t = d / vz;
      const float bottom = t < rise ? height + vy * t - 0.5f * up * t * t
                                    : height + top - 0.5f * s_.gravity * (t - rise) * (t - rise);
      const float z = ramp.z1 + d;
      for (const Box& b : boxes_) {
        if (Harmful(b) && Overlaps(x - r, x + r, b.x0, b.x1) &&
            Overlaps(z - r, z + r, b.z0, b.z1) && Overlaps(bottom, bottom + 2.0f * r, b.y0, b.y1))
          return false;
      }
      if (bottom <= Support(x, z) + kEps) return Reach(z, {{x, x}}, depth + 1);
    }
    return false;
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
  float speed_;
  std::vector<float> edges_;
  Pinch pinch_;
};

std::string Place(float x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Lateral offset of a sliding figure `t` seconds into its slide from -edge to edge and back.
float SlideAt(const FigureCheckSettings& s, float t) {
  const float each = std::max(s.slideTime, 0.01f);
  float u = std::fmod(std::max(t, 0.0f), 2.0f * each);
  float from = -s.slideEdge, to = s.slideEdge;
  if (u >= each) u -= each, std::swap(from, to);
  return from + (to - from) * 0.5f * (1.0f - std::cos(3.14159265f * u / each));
}

std::vector<Box> Shifted(std::vector<Box> boxes, float dx) {
  for (Box& b : boxes) b.x0 += dx, b.x1 += dx;
  return boxes;
}

std::string Turn(bool turned) { return turned ? " (turned)" : ""; }

std::string Describe(const FigureCheckSettings& s, const Pinch& p, float speed) {
  return "at " + Place(speed) + " a second the ball must move " + Place(p.need) +
         " sideways between z = " + Place(p.z0) + " and " + Place(p.z1) + " (" +
         Place((p.z1 - p.z0) / speed) + " s), a finger moves it " + Place(p.have) + " (" +
         Place(s.lateral) + " a second)";
}

}  // namespace

bool FigureCheck::Passable(const FigureLayout& figure, float x, bool turned) const {
  return Pinch(figure, x, turned).empty();
}

std::string FigureCheck::Pinch(const FigureLayout& figure, float x, bool turned) const {
  for (float speed : s_.speeds) {
    Sweep sweep(s_, Lay(figure, x, turned), speed);
    if (sweep.FromAnywhere()) continue;
    const std::string at = " at x = " + Place(x) + Turn(turned);
    if (!sweep.pinch().found) return "no gap of " + Place(s_.gap) + " nor a way over" + at;
    return "no way a finger can steer" + at + ": " + Describe(s_, sweep.pinch(), speed);
  }
  return {};
}

std::string FigureCheck::SlidingPinch(const FigureLayout& figure, bool turned) const {
  if (s_.lateral <= 0.0f) return {};
  const std::vector<Box> laid = Lay(figure, 0.0f, turned);
  float front = 1e9f, back = -1e9f;
  for (const Box& b : laid) front = std::min(front, b.z0), back = std::max(back, b.z1);
  const float dz = 0.05f;
  for (float speed : s_.speeds) {
    const float spread = s_.lateral * std::max(0.0f, s_.sight / speed - s_.reaction);
    const float dx = s_.lateral * dz / speed;
    // Met at every moment of the slide, from every place the ball may come from.
    std::vector<float> starts{0.0f};
    if (spread < 2.0f * s_.halfWidth) starts = Starts(s_.halfWidth);
    for (float phase = 0.0f; phase < 2.0f * s_.slideTime; phase += 0.05f) {
      for (float x0 : starts) {
        std::vector<Span> reach{{x0 - spread, x0 + spread}};
        float z = front - 2.0f * s_.radius;
        for (; z <= back + 2.0f * s_.radius && !reach.empty(); z += dz) {
          const float t = phase + (z - front) / speed;
          Sweep now(s_, Shifted(laid, SlideAt(s_, t)), speed);
          for (Span& r : reach) r.first -= dx, r.second += dx;
          reach = now.Enter(now.Free(z), reach);
        }
        if (!reach.empty()) continue;
        char moment[64];
        std::snprintf(moment, sizeof moment, "%.2f", static_cast<double>(phase));
        return "no way a finger can steer past it sliding" + Turn(turned) + ": at " + Place(speed) +
               " a second, meeting it " + moment + " s into its slide from -" +
               Place(s_.slideEdge) + ", the way closes at z = " + Place(z - dz) + " (" +
               Place(s_.lateral) + " a second sideways)";
      }
    }
  }
  return {};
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
    if (std::string p = Pinch(figure, x, false); !p.empty()) return p;
    if (x >= 0.0f || figure.index == 1)
      if (std::string p = Pinch(figure, x, true); !p.empty()) return p;
  }
  if (figure.index == 1)
    for (bool turned : {false, true})
      if (std::string p = SlidingPinch(figure, turned); !p.empty()) return p;
  return {};
}

}  // namespace Corvel::Application::SceneData
