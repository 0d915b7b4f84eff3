// The human-like player's way through what it has seen: weaving through rows whose gaps take
// turns, within the finger's pace, and meeting a sliding block where it will be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/rollway/WayPlanner.h"

namespace {

using Rollway::WayPlanner;

// A wall across the road from z to z + 1 with one gap of `width` centred on `gap`.
std::vector<WayPlanner::Box> Wall(float z, float gap, float width) {
  const float a = gap - width * 0.5f, b = gap + width * 0.5f;
  return {{(-9.0f + a) * 0.5f, (a + 9.0f) * 0.5f, z, z + 1.0f},
          {(b + 9.0f) * 0.5f, (9.0f - b) * 0.5f, z, z + 1.0f}};
}

bool Hits(const std::vector<WayPlanner::Box>& boxes, float x, float z) {
  for (const WayPlanner::Box& b : boxes)
    if (z > b.zNear - 0.5f && z < b.zFar + 0.5f && std::abs(x - b.x) < b.halfX + 0.5f) return true;
  return false;
}

// Rolls a ball at `speed` along the planner's way, re-planned every frame, moving it sideways no
// faster than a finger a little quicker than the planner counts on (as the player's finger is);
// true when it gets `length` on without touching a box.
bool Rolls(WayPlanner& planner, const std::vector<WayPlanner::Box>& boxes, float speed,
           float length, float x = 0.0f) {
  const float frame = 1.0f / 60.0f, most = planner.settings().lateral * 1.2f * frame;
  for (float z = 0.0f; z < length; z += speed * frame) {
    // The road as it is now: sliding blocks moved on, everything nearer by what was rolled.
    const float t = z / speed;
    std::vector<WayPlanner::Box> now = boxes, ahead;
    for (WayPlanner::Box& b : now) {
      if (!b.sliding) continue;
      const float at = planner.SlideAt(b.rootX, b.direction, t);
      const float next = planner.SlideAt(b.rootX, b.direction, t + 0.01f);
      b.x += at - b.rootX, b.rootX = at, b.direction = next > at ? 1 : -1;
    }
    ahead = now;
    for (WayPlanner::Box& b : ahead) b.zNear -= z, b.zFar -= z;
    const WayPlanner::Plan plan = planner.Find(ahead, x, speed, 60.0f, speed * frame);
    x += std::clamp(plan.target - x, -most, most);
    if (Hits(now, x, z)) return false;
  }
  return true;
}

TEST(WayPlanner, WeavesThroughRowsWhoseGapsTakeTurnsWhenTheFingerIsQuickEnough) {
  WayPlanner planner({});
  std::vector<WayPlanner::Box> road;
  struct Row {
    float z, gap;
  };
  for (const Row r : {Row{15, -3}, Row{30, 3}, Row{45, -3}, Row{57, 0}}) {
    const auto wall = Wall(r.z, r.gap, 1.5f);
    road.insert(road.end(), wall.begin(), wall.end());
  }
  EXPECT_TRUE(Rolls(planner, road, 24.0f, 65.0f));
  EXPECT_TRUE(Rolls(planner, road, 40.0f, 65.0f));
  // Too fast for the finger to cross from -3 to 3 in 15: the way is seen to close.
  const WayPlanner::Plan plan = planner.Find(road, -3.0f, 120.0f, 60.0f, 2.0f);
  EXPECT_LT(plan.reach, 60.0f);
  EXPECT_FALSE(Rolls(planner, road, 120.0f, 60.0f));
}

TEST(WayPlanner, StartsCrossingEarlyAndKeepsToTheGapsMiddle) {
  WayPlanner planner({});
  const auto wall = Wall(40.0f, 3.0f, 3.0f);
  const WayPlanner::Plan plan = planner.Find(wall, -3.0f, 30.0f, 60.0f, 1.0f);
  EXPECT_FLOAT_EQ(plan.reach, 60.0f);
  EXPECT_GT(plan.target, -3.0f);  // already on its way, 40 ahead of the wall
}

TEST(WayPlanner, ASlidingBlockIsMetWhereItsSlideTakesIt) {
  WayPlanner planner({});
  struct Case {
    float x;
    int direction;
    float t, expected;
  };
  for (const Case c : {Case{-4, 1, 0.5f, 0}, Case{-4, 1, 1, 4}, Case{-4, 1, 1.5f, 0},
                       Case{0, -1, 0.5f, -4}, Case{4, 1, 0.5f, 0}, Case{4, -1, 2, 4}})
    EXPECT_NEAR(planner.SlideAt(c.x, c.direction, c.t), c.expected, 1e-3f)
        << c.x << " " << c.direction << " " << c.t;

  // A block now at the far left, sliding right, is in the middle when a ball at 30 gets to it 15
  // on: the ball leaves the middle although the block is nowhere near it now.
  WayPlanner::Box block{-4.0f, 1.0f, 15.0f, 16.0f, true, -4.0f, 1};
  const WayPlanner::Plan plan = planner.Find({block}, 0.0f, 30.0f, 60.0f, 14.0f);
  EXPECT_GT(std::abs(plan.target), 1.5f);
  EXPECT_TRUE(Rolls(planner, {block}, 30.0f, 30.0f));
  // Standing still there it would be no trouble.
  block.sliding = false;
  EXPECT_NEAR(planner.Find({block}, 0.0f, 30.0f, 60.0f, 14.0f).target, 0.0f, 0.2f);
}

}  // namespace
