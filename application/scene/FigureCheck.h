#pragma once
// Proof that an obstacle figure is fair to a person: wherever it may be laid, a ball rolling down
// the road at each speed of `speeds` either finds a gap at least `gap` wide (1.5 by default) that
// a finger can steer it through, or a ramp that throws it clear over what blocks the road.
//
// The figure is seen from above as axis-aligned boxes in (x, z). The ball only moves forward, so
// the check sweeps along z: between two box edges the free stretches across the road are fixed,
// and the ball, moving forward at the speed checked, slides sideways within its stretch at most
// `lateral` units a second (the fastest a finger drags it), gathering that speed over `lag`
// seconds from standing in each stretch. Boxes are widened by half the gap (so
// a stretch of centres means a real gap of `gap`) and lengthened by the ball's radius. The person
// makes the figure out `sight` ahead of its front and starts steering `reaction` seconds later,
// from wherever the ball was: every start across the road must find a way. A ramp rising along
// +z launches the ball; its flight must clear every shape above which it passes and land on free
// road, and the way on from there is checked the same way.
//
// Sliding figures (index 1) are checked over their whole travel, -4 to 4, in both turns, standing
// still at each place and moving: sliding from -4 to 4 and back, one second each way, eased in and
// out, met at every moment of the slide. With `lateral` 0 the ball steers freely within a stretch
// and only the standing check is made.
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
};

struct FigureCheckSettings {
  float gap = 1.5f;        // narrowest gap a ball is asked to steer through
  float halfWidth = 4.5f;  // the road runs from -halfWidth to halfWidth
  float reach = 4.0f;      // lateral centres the scenarios lay figures at: -reach to reach
  float radius = 0.5f;     // the ball's radius
  float gravity = 9.81f;   // pull while falling
  float pull = 10.0f;      // extra downward pull per unit of speed while rising off a ramp
  float step = 0.1f;       // spacing of the lateral positions tried
  std::vector<float> speeds{20.0f, 60.0f};  // forward speeds the figure must be passable at
  float lateral = 0.0f;   // fastest sideways speed a finger gives the ball; 0: steering is free
  float reaction = 0.0f;  // seconds from making out the figure to the ball starting to move
  float lag = 0.0f;       // seconds the ball takes to follow the finger: it gathers speed over them
  float sight = 100.0f;   // how far ahead of the figure's front a person makes it out
  float slideEdge = 4.0f;  // a sliding figure travels between -slideEdge and slideEdge ...
  float slideTime = 1.0f;  // ... taking this many seconds each way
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

  // Empty when the figure is fair at every place (unturned, and turned where x >= 0, or turned
  // everywhere for sliding figures); otherwise what is wrong: the place, the turn and the pinch,
  // e.g. "no gap of 1.5 nor a way over at x = -4".
  std::string Problem(const FigureLayout& figure) const;

  const FigureCheckSettings& settings() const { return s_; }

 private:
  FigureCheckSettings s_;
};

}  // namespace Corvel::Application::SceneData
