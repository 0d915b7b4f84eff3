#pragma once
// How a skilled person picks a way through what they have seen of the road: a search over the
// ball's lateral place, row by row ahead, where from one row to the next the ball moves sideways
// at most what the finger allows in the time it rolls that far. Rows are spaced so that this
// move is exactly one lane, so a way is a chain of lanes each at most one lane from the last.
// Obstacles are boxes in the ball's frame (z ahead of the ball); a sliding one is met where its
// slide will have taken it when the ball gets there. Among the ways that go furthest the search
// keeps a berth from obstacles, moves early rather than late, and stays near the middle.
#include <vector>

namespace Rollway {

class WayPlanner {
 public:
  struct Box {
    float x = 0.0f, halfX = 0.5f;     // lateral centre and half width, now
    float zNear = 0.0f, zFar = 0.0f;  // from and to, ahead of the ball
    bool sliding = false;             // swings between -slideEdge and slideEdge
    float rootX = 0.0f;               // the sliding figure's own place now (x - rootX: offset)
    int direction = 0;                // +1 sliding towards +x, -1 towards -x, 0 not yet known
  };
  struct Settings {
    float lateral = 25.0f;   // sideways units a second the ball is steered at, at most
    float limit = 4.25f;     // the lanes run from -limit to limit
    float step = 0.125f;     // lane spacing
    float clearance = 0.6f;  // ball radius and a margin on either side of a box
    float berth = 1.1f;      // what the search would rather keep clear of, when it can
    float depth = 0.6f;      // the ball's radius and a margin before and after a box
    float slideEdge = 4.0f;  // a sliding figure travels between -slideEdge and slideEdge ...
    float slideTime = 1.0f;  // ... taking this many seconds each way, eased in and out
  };
  struct Plan {
    float target = 0.0f;  // the way's lateral place `aim` ahead
    float reach = 0.0f;   // how far ahead the way stays clear (the horizon when it does)
    float pace = 0.0f;    // how far sideways the way itself moves from the ball's lane to there
  };

  explicit WayPlanner(Settings settings) : s_(settings) {}

  // The best way from lateral `ballX` at forward `speed` over `horizon` ahead; `aim`: how far
  // ahead the returned target is read off the way.
  Plan Find(const std::vector<Box>& boxes, float ballX, float speed, float horizon, float aim);

  // A sliding figure's place `t` seconds on from `x`, moving in `direction`.
  float SlideAt(float x, int direction, float t) const;

  const Settings& settings() const { return s_; }

 private:
  void Mark(std::vector<unsigned char>& grid, int row, float from, float to) const;

  Settings s_;
  std::vector<unsigned char> hard_, soft_;
  std::vector<signed char> choice_;
  std::vector<double> score_, next_;
};

}  // namespace Rollway
