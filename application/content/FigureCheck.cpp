#include "application/content/FigureCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <span>
#include <unordered_map>
#include <utility>

#include "engine/core/Maths.h"

namespace Corvel::Application::SceneData {

namespace {

using Kind = FigurePart::Kind;
using Span = std::pair<float, float>;  // a closed stretch [first, second]
constexpr float kEps = 1e-4f;
constexpr int kDeepest = 8;  // ramps feeding ramps deeper than this: give up rather than loop

std::string Place(float x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// A piece as laid on the road, with the z stretch over which it stops a ball on the ground, if
// it does. A ramp rising ahead is entered (and then launches) rather than rolled through; one
// rising the other way shows its high end first, a wall. An overhead piece lets the ball roll
// under.
struct Box {
  Kind kind;
  float x0, x1, z0, z1, y0, y1;
  bool rising;
  bool blocks;
  float stop0, stop1;
};

bool Harmful(const Box& b) { return b.kind != Kind::Ramp; }

bool Overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 - kEps && b0 < a1 - kEps; }

void LayBoxes(const FigureLayout& f, float x, bool turned, float radius, std::vector<Box>& boxes) {
  boxes.clear();
  const float r = radius;
  for (const FigurePart& p : f.parts) {
    const float cx = (turned ? -p.at.x : p.at.x) + x;
    const float cz = turned ? -p.at.y : p.at.y;
    Box b{p.kind,
          cx - p.size.x * 0.5f,
          cx + p.size.x * 0.5f,
          cz - p.size.z * 0.5f,
          cz + p.size.z * 0.5f,
          p.y,
          p.y + p.size.y,
          turned ? !p.rising : p.rising,
          true,
          0.0f,
          0.0f};
    if (b.kind == Kind::Ramp && !b.rising)
      b.stop0 = b.z0 - r, b.stop1 = b.z0 + r;
    else if (b.kind != Kind::Ramp && b.y0 >= 2.0f * r - kEps)
      b.blocks = false;
    else
      b.stop0 = b.z0 - r, b.stop1 = b.z1 + r;
    boxes.push_back(b);
  }
}

// `spans` as few sorted stretches that neither overlap nor touch, in place.
void Merge(std::vector<Span>& spans) {
  if (spans.size() < 2) return;
  if (!std::is_sorted(spans.begin(), spans.end())) std::sort(spans.begin(), spans.end());
  size_t n = 0;
  for (const Span& s : spans) {
    if (n > 0 && s.first <= spans[n - 1].second + kEps)
      spans[n - 1].second = std::max(spans[n - 1].second, s.second);
    else
      spans[n++] = s;
  }
  spans.resize(n);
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

// One path of a ball off a ramp at one speed, flown step by step as the physics flies it: the
// height of its bottom at each step from where it leaves the ramp's top, the same whatever
// lateral place it leaves from. Worked out as far as a flight needs it.
struct Flight {
  float z0, z1, y0, y1, speed;          // the ramp and the speed it is for
  int moment;                           // which moment within a step it leaves the top at
  float z = 0.0f, y = 0.0f, vy = 0.0f;  // the ball's centre and rise at the next step
  std::vector<FlightPath::Step> steps;

  // Leaves the top: the forward push, gravity and the ramp's pull act along the slope, so the
  // ball keeps `along` of its speed there; `share` (0 to 1) is how far into a step past the
  // moment its lowest point passes the top's edge it is let go, `spent` (0 to 1) how much of a
  // step's pull already acted on its rise by then.
  void Leave(const FigureCheckSettings& s, float share, float spent) {
    const float run = std::max(z1 - z0, 0.01f);
    const float angle = Engine::Maths::Atan2(y1 - y0, run);
    const float dt = s.physicsStep, sin = Engine::Maths::Sin(angle),
                cos = Engine::Maths::Cos(angle);
    const float along = std::max(0.0f, speed * (cos - s.pull * dt * sin) - s.gravity * dt * sin);
    z = z1 - s.radius * sin + share * along * cos * dt;
    y = y1 + s.radius * cos + share * along * sin * dt;
    vy = along * sin - spent * s.pull * speed * dt;
  }

  // One more step: the forward speed is held, the ramp's pull acts for a whole step while the
  // ball still rises, gravity always.
  bool Extend(const FigureCheckSettings& s, float until) {
    if (!(z < until)) return false;
    steps.push_back({z, y - s.radius});
    const float dt = s.physicsStep;
    if (vy > 0.0f) vy -= s.pull * speed * dt;
    vy -= s.gravity * dt;
    y += vy * dt;
    z += speed * dt;
    return true;
  }
};

// How many moments within a step a flight is flown from: kShares places along the slope times
// kShares shares of the last step's pull.
constexpr int kShares = 5;
constexpr int kMoments = kShares * kShares;

float MomentShare(int moment) { return static_cast<float>(moment % kShares) / (kShares - 1); }
float MomentSpent(int moment) { return static_cast<float>(moment / kShares) / (kShares - 1); }

// The check's working state for one figure: the pieces as laid, the free stretches found at
// each z (the same for every speed and every place a ball comes from), flights, and the
// buffers the sweep reuses, so checking a figure allocates next to nothing once warm.
class Sweep {
 public:
  explicit Sweep(const FigureCheckSettings& s) : s_(s), starts_(Starts(s.halfWidth)) {}

  void Lay(const FigureLayout& figure, float x, bool turned) {
    LayBoxes(figure, x, turned, s_.radius, boxes_);
    edges_.clear();
    for (const Box& b : boxes_)
      if (b.blocks) edges_.push_back(b.stop0), edges_.push_back(b.stop1);
    flown_.clear();
    flights_.clear();
    flightOf_.clear();
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    freeZ_.clear();
  }

  void SetSpeed(float speed) {
    speed_ = speed;
    pinch_ = {};
    thrown_.clear();
    flown_.clear();
    flights_.clear();
    flightOf_.clear();
  }

  const std::vector<Box>& boxes() const { return boxes_; }
  const std::vector<float>& starts() const { return starts_; }
  const Pinch& pinch() const { return pinch_; }
  // What became of the first ball a ramp threw that did not get on, e.g. "thrown off the ramp at
  // z = -1.5, it meets the piece at z = 7.5 to 9.5 (2.4 high)"; empty when no ramp threw one.
  const std::string& thrown() const { return thrown_; }

  // Buffers of the sliding check: the z of each step along the figure and the pieces standing on
  // the road there (`blocking` from `first[k]` to `first[k + 1]`), the free stretches at each step
  // of one meeting, and where the ball can be.
  std::vector<float> stepZ;
  std::vector<uint32_t> first, blocking;
  std::vector<std::vector<Span>> frees;
  std::vector<std::span<const Span>> stepFree;
  std::vector<Span> whole, reach, entered;

  // Whether a person gets the ball past, from any lateral place it may come from.
  bool FromAnywhere() {
    const float road = s_.halfWidth;
    const float front = edges_.empty() ? 0.0f : edges_.front();
    const Span whole{-road, road};
    if (s_.lateral <= 0.0f) return Reach(front - 1.0f, {&whole, 1});
    // From the moment the person makes the figure out, minus the reaction, the ball slides
    // towards the way through.
    const float time = std::max(0.0f, s_.sight / speed_ - s_.reaction);
    const float spread = s_.lateral * time;
    if (spread >= 2.0f * road) return Reach(front - 1.0f, {&whole, 1});
    for (float x0 : starts_) {
      const Span from{x0 - spread, x0 + spread};
      if (!Reach(front - 1.0f, {&from, 1})) return false;
    }
    return true;
  }

  // Free stretches of ball centres (each a gap of at least `gap`) at z, with every piece moved
  // `shift` sideways.
  void FreeInto(float z, float shift, std::vector<Span>& free) {
    const float half = s_.gap * 0.5f;
    taken_.clear();
    for (const Box& b : boxes_)
      if (b.blocks && z > b.stop0 && z < b.stop1)
        taken_.push_back({(b.x0 + shift) - half, (b.x1 + shift) + half});
    FreeOfTaken(free);
  }

  // The same for the pieces `blocking` (indices into boxes(), those standing on the road there),
  // each also `widen` wider on both sides.
  void FreeInto(std::span<const uint32_t> blocking, float shift, std::vector<Span>& free,
                float widen = 0.0f) {
    const float half = s_.gap * 0.5f + widen;
    taken_.clear();
    for (uint32_t i : blocking) {
      const Box& b = boxes_[i];
      taken_.push_back({(b.x0 + shift) - half, (b.x1 + shift) + half});
    }
    FreeOfTaken(free);
  }

 private:
  void FreeOfTaken(std::vector<Span>& free) {
    // The ball's centre reaches the road's edge; the edge asks the same tolerance of it as a
    // piece's side does (half the gap less the ball's radius).
    const float edge = std::max(0.0f, s_.gap * 0.5f - s_.radius);
    free.clear();
    float at = -s_.halfWidth + edge;
    const float hi = s_.halfWidth - edge;
    if (taken_.size() > 1) std::sort(taken_.begin(), taken_.end());
    for (const Span& t : taken_) {
      if (t.first >= at) Keep(free, {at, std::min(t.first, hi)});
      at = std::max(at, t.second);
    }
    if (at <= hi + kEps) Keep(free, {at, hi});
  }

 public:
  // The places of `from` that lie in a stretch of `next`: where the ball can be as it passes
  // from one part of the road to the next.
  static void Enter(std::span<const Span> next, std::span<const Span> from,
                    std::vector<Span>& out) {
    out.clear();
    if (next.size() == 1 && from.size() == 1) {
      const float a = std::max(next[0].first, from[0].first);
      const float b = std::min(next[0].second, from[0].second);
      if (a <= b + kEps) out.push_back({a, std::max(a, b)});
      return;
    }
    for (const Span& n : next)
      for (const Span& f : from) {
        const float a = std::max(n.first, f.first), b = std::min(n.second, f.second);
        if (a <= b + kEps) out.push_back({a, std::max(a, b)});
      }
    Merge(out);
  }

 private:
  static void Keep(std::vector<Span>& free, Span f) {
    if (f.second >= f.first - kEps) free.push_back(f);
  }

  // The free stretches at z, worked out once per z for the figure as laid.
  std::span<const Span> Free(float z) {
    const auto [at, fresh] = freeZ_.try_emplace(z, freeZ_.size());
    if (!fresh) return frees_[at->second];
    if (frees_.size() < freeZ_.size()) frees_.emplace_back();
    std::vector<Span>& free = frees_[at->second];
    FreeInto(z, 0.0f, free);
    return free;
  }

  // Whether a ball standing anywhere in `from` at z gets past the figure on the ground, or by
  // any ramp it can reach.
  bool Reach(float z, std::span<const Span> from, int depth = 0) {
    if (depth > kDeepest) return false;
    if (levels_.size() <= static_cast<size_t>(depth)) levels_.resize(depth + 1);
    std::vector<Span>& reach = levels_[depth].reach;
    std::vector<Span>& moved = levels_[depth].moved;
    float at = z;
    Enter(Free(z + kEps), from, reach);
    for (size_t i = 0; i < edges_.size(); ++i) {
      const float e = edges_[i];
      if (e <= z + kEps) continue;
      if (reach.empty()) return false;
      // Steering between `at` and `e`, within the stretches free there.
      Slide(reach, Free(0.5f * (at + e)), e - at, moved);
      if (Launch(e, moved, depth)) return true;
      const float next = i + 1 < edges_.size() ? edges_[i + 1] : e + 1.0f;
      const std::span<const Span> ahead = Free(0.5f * (e + next));
      Enter(ahead, moved, reach);
      if (reach.empty()) NotePinch(moved, ahead, at, e);
      at = e;
    }
    return !reach.empty();
  }

  // How far sideways the ball gets in `time` from standing: the ball follows the finger `lag`
  // late, so it gathers sideways speed over that time first.
  float Distance(float time) const {
    if (s_.lateral <= 0.0f) return 1e6f;
    if (time < s_.lag) return s_.lateral * time * time / (2.0f * std::max(s_.lag, 1e-6f));
    return s_.lateral * (time - 0.5f * s_.lag);
  }

  // Where the ball can be after `length` of road, starting in `reach`, each place moving within
  // its own stretch of `free` no faster than a finger moves it.
  void Slide(const std::vector<Span>& reach, std::span<const Span> free, float length,
             std::vector<Span>& out) const {
    const float d = Distance(length / speed_);
    out.clear();
    for (const Span& f : free)
      for (const Span& r : reach) {
        if (r.second < f.first - kEps || r.first > f.second + kEps) continue;
        out.push_back({std::max(f.first, r.first - d), std::min(f.second, r.second + d)});
      }
    Merge(out);
  }

  void NotePinch(const std::vector<Span>& moved, std::span<const Span> ahead, float z0, float z1) {
    if (pinch_.found || moved.empty() || ahead.empty()) return;
    float need = 1e9f;
    for (const Span& m : moved)
      for (const Span& a : ahead)
        need = std::min(need, std::max(a.first - m.second, m.first - a.second));
    const float d = Distance((z1 - z0) / speed_);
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

  // The flights are worked out per piece as laid and per speed: both clear them.
  Flight& FlightOff(const Box& ramp, int moment) {
    const auto key = std::make_pair(&ramp, moment);
    if (const auto known = flightOf_.find(key); known != flightOf_.end())
      return flights_[known->second];
    flightOf_.emplace(key, flights_.size());
    Flight& f = flights_.emplace_back();
    f.z0 = ramp.z0, f.z1 = ramp.z1, f.y0 = ramp.y0, f.y1 = ramp.y1, f.speed = speed_;
    f.moment = moment;
    f.Leave(s_, MomentShare(moment), MomentSpent(moment));
    return f;
  }

  // The ball leaves the ramp's top at lateral x; true when on every path it may take it clears
  // every shape, lands on free road and goes on from there. The verdict depends only on the ramp
  // and x at the speed checked, so each is worked out once.
  bool Flies(const Box& ramp, float x, int depth) {
    const auto key = std::make_pair(&ramp, x);
    if (const auto known = flown_.find(key); known != flown_.end()) return known->second;
    bool flies = true;
    for (int moment = 0; moment < kMoments && flies; ++moment)
      flies = FliesOn(FlightOff(ramp, moment), x, depth);
    flown_[key] = flies;
    return flies;
  }

  bool FliesOn(Flight& flight, float x, int depth) {
    const float r = s_.radius, m = s_.margin;
    // Only the shapes and ramps that the ball's lateral place lines up with can touch it.
    if (levels_.size() <= static_cast<size_t>(depth)) levels_.resize(depth + 1);
    std::vector<const Box*>& hit = levels_[depth].hit;
    std::vector<const Box*>& under = levels_[depth].under;
    hit.clear(), under.clear();
    for (const Box& b : boxes_) {
      if (Harmful(b) && Overlaps(x - r, x + r, b.x0, b.x1)) hit.push_back(&b);
      if (b.kind == Kind::Ramp && !(x < b.x0 || x > b.x1)) under.push_back(&b);
    }
    const float until = flight.z1 + 200.0f;
    for (size_t k = 0;; ++k) {
      if (k == flight.steps.size() && !flight.Extend(s_, until)) return false;
      const FlightPath::Step step = flight.steps[k];
      const float z = step.z, bottom = step.bottom;
      for (const Box* b : hit)
        if (Overlaps(z - r - m, z + r + m, b->z0, b->z1) &&
            Overlaps(bottom - m, bottom + 2.0f * r + m, b->y0, b->y1)) {
          NoteThrow(flight, "its bottom " + Place(bottom) + " high at z = " + Place(z) +
                                " meets the piece at z = " + Place(b->z0) + " to " + Place(b->z1) +
                                " (" + Place(b->y1) + " high)");
          return false;
        }
      // The ball lands once past the top it left (it only moves forward).
      if (k > 0 && z > flight.z1 && bottom <= Support(under, z) + kEps) {
        // Landing on a ramp that rises ahead (or just before its foot, within the ball's
        // reach of it), the ball rides up the rest of it and is thrown
        // again from its top.
        for (const Box* b : under)
          if (b->rising && z >= b->z0 - r && z < b->z1 && depth < kDeepest) {
            if (Flies(*b, x, depth + 1)) return true;
            NoteThrow(flight, "it lands on the ramp at z = " + Place(b->z0) + " to " +
                                  Place(b->z1) + ", which throws it where no way goes on");
            return false;
          }
        const Span landed{x, x};
        if (Reach(z, {&landed, 1}, depth + 1)) return true;
        NoteThrow(flight, "it lands at z = " + Place(z) + ", where no way goes on");
        return false;
      }
    }
  }

  void NoteThrow(const Flight& flight, const std::string& what) {
    if (thrown_.empty())
      thrown_ = "thrown off the ramp at z = " + Place(flight.z1) + " at " + Place(speed_) +
                " a second, " + what;
  }

  // Height of the ground at z under a ball above `under`: the road, or a ramp's surface.
  static float Support(const std::vector<const Box*>& under, float z) {
    float y = 0.0f;
    for (const Box* b : under) {
      if (z < b->z0 || z > b->z1) continue;
      const float k = (z - b->z0) / std::max(b->z1 - b->z0, 0.01f);
      y = std::max(y, b->y0 + (b->y1 - b->y0) * (b->rising ? k : 1.0f - k));
    }
    return y;
  }

  struct Level {
    std::vector<Span> reach, moved;
    std::vector<const Box*> hit, under;
  };

  const FigureCheckSettings& s_;
  const std::vector<float> starts_;
  std::vector<Box> boxes_;
  std::vector<float> edges_;
  float speed_ = 1.0f;
  Pinch pinch_;
  std::string thrown_;
  std::map<std::pair<const Box*, float>, bool> flown_;
  std::map<std::pair<const Box*, int>, size_t> flightOf_;  // where in flights_ each flight is
  std::unordered_map<float, size_t> freeZ_;  // where in frees_ the stretches at each z are
  std::deque<std::vector<Span>> frees_;
  std::vector<Span> taken_;
  std::deque<Level> levels_;
  std::deque<Flight> flights_;
};

// Lateral offset of a sliding figure `t` seconds into its slide from -edge to edge and back.
float SlideAt(const FigureCheckSettings& s, float t) {
  const float each = std::max(s.slideTime, 0.01f);
  float u = std::fmod(std::max(t, 0.0f), 2.0f * each);
  float from = -s.slideEdge, to = s.slideEdge;
  if (u >= each) u -= each, std::swap(from, to);
  return from + (to - from) * 0.5f * (1.0f - Engine::Maths::Cos(3.14159265f * u / each));
}

std::string Turn(bool turned) { return turned ? " (turned)" : ""; }

std::string Describe(const FigureCheckSettings& s, const Pinch& p, float speed) {
  return "at " + Place(speed) + " a second the ball must move " + Place(p.need) +
         " sideways between z = " + Place(p.z0) + " and " + Place(p.z1) + " (" +
         Place((p.z1 - p.z0) / speed) + " s), a finger moves it " + Place(p.have) + " (" +
         Place(s.lateral) + " a second)";
}

// Whether two pieces are the same to the sweep (which way is up only matters for a ramp).
bool Same(const Box& a, const Box& b) {
  return a.kind == b.kind && a.x0 == b.x0 && a.x1 == b.x1 && a.z0 == b.z0 && a.z1 == b.z1 &&
         a.y0 == b.y0 && a.y1 == b.y1 && (a.kind != Kind::Ramp || a.rising == b.rising) &&
         a.blocks == b.blocks && a.stop0 == b.stop0 && a.stop1 == b.stop1;
}

// Whether the figure laid at x turned round is the very same set of pieces as laid unturned (a
// figure with a mirror twin of every piece across its centre, like a lone block in the middle).
// Every verdict of the sweep is the same for the same pieces, whatever their order, so a turned
// copy of a passable symmetric figure is passable too. Large figures are not compared.
bool TurnsIntoItself(const FigureLayout& figure, float x, float radius, std::vector<Box>& plain,
                     std::vector<Box>& turned, std::vector<bool>& matched) {
  if (figure.parts.size() > 32) return false;
  LayBoxes(figure, x, false, radius, plain);
  LayBoxes(figure, x, true, radius, turned);
  matched.assign(turned.size(), false);
  for (const Box& a : plain) {
    size_t i = 0;
    while (i < turned.size() && (matched[i] || !Same(a, turned[i]))) ++i;
    if (i == turned.size()) return false;
    matched[i] = true;
  }
  return true;
}

// Where the way past the pieces laid at x closes, at the first of `speeds` it closes at; `at`
// names the place in the message.
std::string PinchAt(const FigureCheckSettings& s, Sweep& sweep, const FigureLayout& figure, float x,
                    bool turned, std::span<const float> speeds, const std::string& at) {
  sweep.Lay(figure, x, turned);
  for (float speed : speeds) {
    sweep.SetSpeed(speed);
    if (sweep.FromAnywhere()) continue;
    if (!sweep.pinch().found)
      return "no gap of " + Place(s.gap) + " nor a way over" + at +
             (sweep.thrown().empty() ? "" : ": " + sweep.thrown());
    return "no way a finger can steer" + at + ": " + Describe(s, sweep.pinch(), speed);
  }
  return {};
}

std::string PinchAt(const FigureCheckSettings& s, Sweep& sweep, const FigureLayout& figure, float x,
                    bool turned) {
  return PinchAt(s, sweep, figure, x, turned, s.speeds, " at x = " + Place(x) + Turn(turned));
}

// The turns a slot lays a figure in at x: unturned (plain), turned.
std::pair<bool, bool> TurnsAt(const FigureLayout& figure, float x) {
  if (figure.index == 1) return {true, figure.turned};
  return {figure.plain || (figure.turned && x < 0.0f), figure.turned && x >= 0.0f};
}

// `ranges` clipped to `lanes` (all of them when there are none) and to the reach.
std::vector<glm::vec2> Clip(const std::vector<glm::vec2>& ranges,
                            const std::vector<glm::vec2>& lanes, float reach) {
  const std::vector<glm::vec2> all{{-reach, reach}};
  const std::vector<glm::vec2>& from = ranges.empty() ? all : ranges;
  const std::vector<glm::vec2>& within = lanes.empty() ? all : lanes;
  std::vector<glm::vec2> out;
  for (const glm::vec2& r : from)
    for (const glm::vec2& l : within) {
      const float lo = std::max({r.x, l.x, -reach}), hi = std::min({r.y, l.y, reach});
      if (lo <= hi) out.push_back({lo, hi});
    }
  return out;
}

// Every `step` through each range, both ends included.
std::vector<float> Every(const std::vector<glm::vec2>& ranges, float step) {
  std::vector<float> places;
  for (const glm::vec2& range : ranges)
    for (int i = 0;; ++i) {
      const float x = std::min(range.x + step * static_cast<float>(i), range.y);
      places.push_back(x);
      if (x >= range.y) break;
    }
  return places;
}

// The pieces of `figure` laid at x, turned or not, moved `dz` along the road.
void AddLaid(const FigureLayout& figure, float x, bool turned, float dz, FigureLayout& out) {
  for (FigurePart p : figure.parts) {
    if (turned) p.at = -p.at, p.rising = !p.rising;
    p.at += glm::vec2(x, dz);
    out.parts.push_back(p);
  }
}

// Met at every moment of the slide, from every place the ball may come from. The free stretches
// at each step of one meeting are the same for every place it comes from, so they are worked out
// once per meeting, as far as the furthest start gets.
std::string SlidingPinchOf(const FigureCheckSettings& s, Sweep& sweep, const FigureLayout& figure,
                           bool turned) {
  if (s.lateral <= 0.0f) return {};
  sweep.Lay(figure, 0.0f, turned);
  const std::vector<Box>& boxes = sweep.boxes();
  float front = 1e9f, back = -1e9f;
  for (const Box& b : boxes) front = std::min(front, b.z0), back = std::max(back, b.z1);
  const float dz = 0.05f;
  // The steps along the figure and what stands on the road at each, the same at every speed and
  // moment: only where the pieces are across the road changes as the figure slides.
  sweep.stepZ.clear(), sweep.first.clear(), sweep.blocking.clear();
  for (float z = front - 2.0f * s.radius; z <= back + 2.0f * s.radius; z += dz) {
    sweep.stepZ.push_back(z);
    sweep.first.push_back(static_cast<uint32_t>(sweep.blocking.size()));
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].blocks && z > boxes[i].stop0 && z < boxes[i].stop1)
        sweep.blocking.push_back(static_cast<uint32_t>(i));
  }
  sweep.first.push_back(static_cast<uint32_t>(sweep.blocking.size()));
  const size_t steps = sweep.stepZ.size();
  // Nothing on the road: the whole road is free wherever the figure is.
  sweep.FreeInto(std::span<const uint32_t>{}, 0.0f, sweep.whole);
  if (sweep.frees.size() < steps) sweep.frees.resize(steps);
  sweep.stepFree.resize(steps);
  std::vector<Span>& reach = sweep.reach;
  std::vector<Span>& entered = sweep.entered;
  const std::vector<float> middle{0.0f};
  for (float speed : s.speeds) {
    const float spread = s.lateral * std::max(0.0f, s.sight / speed - s.reaction);
    const float dx = s.lateral * dz / speed;
    const std::vector<float>& starts = spread < 2.0f * s.halfWidth ? sweep.starts() : middle;
    // Between two moments tried the figure moves at most its top sliding speed for half a step
    // either way: with its pieces that much wider, a moment tried stands for every moment
    // around it, so no meeting between the moments tried is missed.
    const float topSpeed = 3.14159265f * s.slideEdge / std::max(s.slideTime, 0.01f);
    const float widen = topSpeed * s.slideStep * 0.5f;
    const int moments = static_cast<int>(std::ceil(2.0f * s.slideTime / s.slideStep - kEps));
    for (int moment = 0; moment < moments; ++moment) {
      const float phase = static_cast<float>(moment) * s.slideStep;
      // The free stretches at each step of this meeting are the same for every place the ball
      // comes from: worked out once, as far as the furthest start gets.
      size_t known = 0;
      for (float x0 : starts) {
        reach.assign(1, {x0 - spread, x0 + spread});
        size_t k = 0;
        for (; k < steps && !reach.empty(); ++k) {
          if (k == known) {
            const std::span<const uint32_t> blocking{sweep.blocking.data() + sweep.first[k],
                                                     sweep.first[k + 1] - sweep.first[k]};
            if (blocking.empty()) {
              sweep.stepFree[k] = sweep.whole;
            } else {
              const float t = phase + (sweep.stepZ[k] - front) / speed;
              sweep.FreeInto(blocking, SlideAt(s, t), sweep.frees[k], widen);
              sweep.stepFree[k] = sweep.frees[k];
            }
            ++known;
          }
          if (reach.size() == 1) {
            // One stretch (the usual case): where it meets each free stretch, already in order
            // unless stretches touch.
            const Span r{reach[0].first - dx, reach[0].second + dx};
            reach.clear();
            for (const Span& n : sweep.stepFree[k]) {
              const float a = std::max(n.first, r.first), b = std::min(n.second, r.second);
              if (a <= b + kEps) reach.push_back({a, std::max(a, b)});
            }
            Merge(reach);
            continue;
          }
          for (Span& r : reach) r.first -= dx, r.second += dx;
          Sweep::Enter(sweep.stepFree[k], reach, entered);
          std::swap(reach, entered);
        }
        if (!reach.empty()) continue;
        // The step where the way closed, as one step past it less a step (rounded as such).
        const float closed = sweep.stepZ[k - 1] + dz - dz;
        char moment[64];
        std::snprintf(moment, sizeof moment, "%.2f", static_cast<double>(phase));
        return "no way a finger can steer past it sliding" + Turn(turned) + ": at " + Place(speed) +
               " a second, meeting it " + moment + " s into its slide from -" + Place(s.slideEdge) +
               ", the way closes at z = " + Place(closed) + " (" + Place(s.lateral) +
               " a second sideways)";
      }
    }
  }
  return {};
}

}  // namespace

bool FigureCheck::Passable(const FigureLayout& figure, float x, bool turned) const {
  return Pinch(figure, x, turned).empty();
}

std::string FigureCheck::Pinch(const FigureLayout& figure, float x, bool turned) const {
  Sweep sweep(s_);
  return PinchAt(s_, sweep, figure, x, turned);
}

std::string FigureCheck::SlidingPinch(const FigureLayout& figure, bool turned) const {
  Sweep sweep(s_);
  return SlidingPinchOf(s_, sweep, figure, turned);
}

std::vector<float> FigureCheck::Places(const FigureLayout& figure) const {
  if (figure.index == 1) return Every({{-s_.reach, s_.reach}}, s_.step);
  return Every(Clip(figure.positions, figure.lanes, s_.reach), s_.step);
}

std::string FigureCheck::Problem(const FigureLayout& figure) const {
  const std::vector<float> places = Places(figure);
  if (places.empty()) return "no lateral range reaches the road (-4 to 4)";
  Sweep sweep(s_);
  std::vector<Box> plain, turned;
  std::vector<bool> matched;
  const auto symmetric = [&](float x) {
    return TurnsIntoItself(figure, x, s_.radius, plain, turned, matched);
  };
  for (float x : places) {
    const auto [unturned, turn] = TurnsAt(figure, x);
    if (unturned)
      if (std::string p = PinchAt(s_, sweep, figure, x, false); !p.empty()) return p;
    if (turn && !(unturned && symmetric(x)))
      if (std::string p = PinchAt(s_, sweep, figure, x, true); !p.empty()) return p;
  }
  if (figure.index == 1) {
    if (std::string p = SlidingPinchOf(s_, sweep, figure, false); !p.empty()) return p;
    if (figure.turned && !symmetric(0.0f))
      if (std::string p = SlidingPinchOf(s_, sweep, figure, true); !p.empty()) return p;
  }
  return {};
}

std::string FigureCheck::PairProblem(const FigureLayout& first, const FigureLayout& second,
                                     bool turning) const {
  // The speeds at which the person cannot cross the whole road between the two (all of them
  // after a ramp, whose flight may reach the second).
  bool ramp = false;
  for (const FigurePart& p : first.parts) ramp = ramp || p.kind == Kind::Ramp;
  const float edge = std::max(0.0f, s_.gap * 0.5f - s_.radius);
  const float across = 2.0f * (s_.halfWidth - edge);
  const float clear = s_.between - 2.0f * s_.radius;
  std::vector<float> speeds;
  for (float v : s_.speeds) {
    const float t = clear / v;
    const float reach = s_.lateral <= 0.0f ? 1e6f
                        : t < s_.lag       ? s_.lateral * t * t / (2.0f * std::max(s_.lag, 1e-6f))
                                           : s_.lateral * (t - 0.5f * s_.lag);
    if (ramp || reach < across) speeds.push_back(v);
  }
  if (speeds.empty()) return {};
  const std::vector<float> as = Every(Clip(first.positions, first.lanes, s_.reach), s_.pairStep);
  const std::vector<float> bs = Every(Clip(second.positions, second.lanes, s_.reach), s_.pairStep);
  Sweep sweep(s_);
  FigureLayout joined;
  const float dz = static_cast<float>(first.space + second.space) + s_.between;
  for (float xa : as)
    for (float xb : bs) {
      const bool ta = turning && xa >= 0.0f, tb = turning && xb >= 0.0f;
      joined.parts.clear();
      AddLaid(first, xa, ta, 0.0f, joined);
      AddLaid(second, xb, tb, dz, joined);
      const std::string at = " at x = " + Place(xa) + Turn(ta) + " then " + second.name +
                             " at x = " + Place(xb) + Turn(tb);
      if (std::string p = PinchAt(s_, sweep, joined, 0.0f, false, speeds, at); !p.empty()) return p;
    }
  return {};
}

std::vector<FlightPath> FigureCheck::Flights(float z0, float y0, float z1, float y1, float speed,
                                             float until) const {
  std::vector<FlightPath> out;
  for (int moment = 0; moment < kMoments; ++moment) {
    Flight f{z0, z1, y0, y1, speed, moment, 0.0f, 0.0f, 0.0f, {}};
    f.Leave(s_, MomentShare(moment), MomentSpent(moment));
    while (f.Extend(s_, until)) {
    }
    out.push_back({std::move(f.steps)});
  }
  return out;
}

}  // namespace Corvel::Application::SceneData
