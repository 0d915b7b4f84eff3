#pragma once
// Proof that an obstacle figure is fair to a person: wherever and however its slots may lay it, a
// ball rolling down the road at each speed of `speeds` either finds a gap at least `gap` wide
// (1.5 by default) that a finger can steer it through, or a ramp that throws it clear over what
// blocks the road.
//
// The figure is seen from above as axis-aligned boxes in (x, z). The ball only moves forward, so
// the check sweeps along z: between two box edges the free stretches across the road are fixed,
// and the ball, moving forward at the speed checked, slides sideways within its stretch at most
// `lateral` units a second (the fastest a finger drags it), gathering that speed over `lag`
// seconds from standing in each stretch. Boxes are widened by half the gap (so a stretch of
// centres means a real gap of `gap`) and lengthened by the ball's radius; the road's edge lets
// the ball's centre reach `halfWidth`, less the same tolerance (half the gap less the radius), so
// a gap of `gap` between a piece and the edge counts like one between two pieces. The person
// makes the figure out `sight` ahead of its front and starts steering `reaction` seconds later,
// from wherever the ball was: every start across the road must find a way.
//
// A ramp rising along +z launches the ball. Its flight is flown the way the physics flies it:
// step by step at the physics' fixed step, leaving the ramp's top at the speed it keeps along the
// slope (the forward push and the ramp's extra pull, `pull` per unit of speed, both act on the
// slope), pulled down by gravity and, while it still rises, by the ramp's pull for a whole step
// at a time. Where the ball leaves the top within one step is not known, so every such moment is
// flown, each path counted `margin` larger than the ball: all of them must clear every shape
// above which they pass, land on free road or a ramp, and go on from there.
//
// Sliding figures (index 1) are checked over their whole travel, -4 to 4, in the turns their
// slots lay them in, standing still at each place and moving: sliding from -4 to 4 and back, one
// second each way, eased in and out, met every `slideStep` seconds of the slide. With `lateral` 0
// the ball steers freely within a stretch and only the standing check is made.
//
// Two figures a slot lays one after the other, `between` apart, are checked together as one
// figure wherever the person cannot cross the whole road in that stretch, or when the first
// throws the ball with a ramp.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Corvel::Application::SceneData {

// One piece of a figure, in the figure's own frame (x across, z along the road, y up).
struct FigurePart {
  enum class Kind {
    Block,  // a solid obstacle shape; a ball touching it from a height not above its base dies
    Chi,    // a spike that pops up and sinks: as dangerous as a block when it is up
    Ramp,   // a trampoline ramp; harmless, launches the ball
  };
  Kind kind = Kind::Block;
  glm::vec2 at{0.0f};    // centre of the footprint: (x, z)
  glm::vec3 size{1.0f};  // width (x), height (y), depth (z); for a ramp the height of its top end
  float y = 0.0f;        // height of the base (an overhead beam sits above the ball)
  bool rising = true;    // a ramp rising towards +z (false: rising towards -z)
};

// A figure template as the data describes it.
struct FigureLayout {
  std::string name;
  int32_t space = 0;  // half its length along z
  int32_t index = 0;  // 1: slides from side to side
  bool trampoline = false;
  std::vector<glm::vec2> positions;  // lateral ranges (min, max) it may be laid in; empty: anywhere
  std::vector<FigurePart> parts;
  // How the slots lay it: `plain` when some slot lays it unturned wherever it stands, `turned`
  // when some slot turns it where x >= 0 (and lays it unturned where x < 0). A figure no slot
  // names is checked both ways. `lanes`: the lateral ranges its slots draw places from (empty:
  // the whole reach).
  bool plain = true, turned = true;
  std::vector<glm::vec2> lanes;
};

struct FigureCheckSettings {
  float gap = 1.5f;           // narrowest gap a ball is asked to steer through
  float halfWidth = 4.5f;     // the road runs from -halfWidth to halfWidth
  float reach = 4.0f;         // lateral centres the scenarios lay figures at: -reach to reach
  float radius = 0.5f;        // the ball's radius
  float gravity = 9.81f;      // pull while falling
  float pull = 10.0f;         // extra downward pull per unit of speed while rising off a ramp
  float step = 0.1f;          // spacing of the lateral positions tried
  float pairStep = 1.0f;      // spacing of the lateral positions tried for two figures together
  float between = 20.0f;      // free road a slot leaves between two figures
  float physicsStep = 0.02f;  // the physics' fixed step, at which a flight is flown
  float margin = 0.1f;        // how much larger than the ball a flying path is counted
  std::vector<float> speeds{24.0f, 56.0f};  // forward speeds the figure must be passable at
  float lateral = 0.0f;   // fastest sideways speed a finger gives the ball; 0: steering is free
  float reaction = 0.0f;  // seconds from making out the figure to the ball starting to move
  float lag = 0.0f;       // seconds the ball takes to follow the finger: it gathers speed over them
  float sight = 100.0f;   // how far ahead of the figure's front a person makes it out
  float slideEdge = 4.0f;   // a sliding figure travels between -slideEdge and slideEdge ...
  float slideTime = 1.0f;   // ... taking this many seconds each way
  float slideStep = 0.01f;  // seconds between the moments of the slide a ball meets it at
};

// One path of a ball thrown by a ramp: the height of its bottom at each physics step, from where
// it leaves the ramp's top on.
struct FlightPath {
  struct Step {
    float z, bottom;
  };
  std::vector<Step> steps;
};

class FigureCheck {
 public:
  explicit FigureCheck(FigureCheckSettings settings = {}) : s_(std::move(settings)) {}

  // Whether a ball gets past the figure laid with its centre at lateral x, turned by 180 degrees
  // about the vertical axis when `turned`, standing still there, at every speed.
  bool Passable(const FigureLayout& figure, float x, bool turned) const;
  // Why not: empty when it is passable, else where the way closes, e.g. "at 56 a second the ball
  // must move 0.25 sideways between z = -0.5 and 0.5, a finger moves it 0.18".
  std::string Pinch(const FigureLayout& figure, float x, bool turned) const;
  // For a sliding figure: empty when a ball gets past it at every moment of its slide.
  std::string SlidingPinch(const FigureLayout& figure, bool turned) const;

  // The lateral places the figure may be laid at: every `step` through each range (ends
  // included), clipped to the scenarios' reach; the whole reach for an empty list or a sliding
  // figure.
  std::vector<float> Places(const FigureLayout& figure) const;

  // Empty when the figure is fair at every place and in every turn its slots lay it in (turned
  // everywhere for a sliding figure that a turning slot lays); otherwise what is wrong: the
  // place, the turn and the pinch, e.g. "no gap of 1.5 nor a way over at x = -4".
  std::string Problem(const FigureLayout& figure) const;
  // Empty when `second`, laid `between` after `first` by a slot that turns what it lays on the
  // right (`turning`) or never does, leaves a way past the two; otherwise what is wrong, naming
  // both places. Pairs the ball can cross the whole road between, with no ramp in the first,
  // are not flown together: their verdict is that of each alone.
  std::string PairProblem(const FigureLayout& first, const FigureLayout& second,
                          bool turning) const;

  // The paths a ball may take off a ramp rising from (z0, y0) to (z1, y1) at `speed`, one per
  // moment within a step at which it may leave the top, as far as `until` along z.
  std::vector<FlightPath> Flights(float z0, float y0, float z1, float y1, float speed,
                                  float until) const;

  const FigureCheckSettings& settings() const { return s_; }

 private:
  FigureCheckSettings s_;
};

}  // namespace Corvel::Application::SceneData
