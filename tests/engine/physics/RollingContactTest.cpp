// A ball moving along the track keeps touching it: every step of a roll or a slide over a row of
// tiles reports contact with a tile, at race speeds, and each tile sees enter, stays, then exit.
#include <gtest/gtest.h>

#include <map>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

struct RollCase {
  const char* name;
  float speed;
  bool rolling;  // spinning to match its speed; otherwise sliding with rotation frozen
  bool smooth;   // tiles flagged smoothTop
};

class RollingContactTest : public ::testing::TestWithParam<RollCase>, public PhysicsScene {};

TEST_P(RollingContactTest, BallTouchesATileOnEveryStepUntilItLeavesTheRow) {
  const RollCase& c = GetParam();
  const int tiles = 30;
  for (int i = 0; i < tiles; ++i) {
    GameObject* t = Box("tile" + std::to_string(i), {0, -0.5f, 5.0f * i + 2.5f}, {5, 1, 5});
    t->GetComponent<Collider>()->smoothTop = c.smooth;
    if (!c.rolling) t->GetComponent<Collider>()->friction = 0;  // slides on at its speed
  }
  GameObject* ball = Ball("ball", {0, 0.5f, 1});
  Log(ball, "ball");
  Rigidbody* rb = Body(ball);
  rb->continuousCollision = true;
  rb->angularDrag = 0;
  if (!c.rolling) {
    rb->SetConstraints(kFreezeRotation);
    rb->friction = 0;
  }
  rb->SetVelocity({0, 0, c.speed});
  if (c.rolling) rb->SetAngularVelocity({c.speed / 0.5f, 0, 0});

  std::map<std::string, std::string> last;  // tile -> its last phase
  int steps = 0;
  while (ball->transform().position().z < 5.0f * tiles - 3 && steps < 2000) {
    Step();
    ++steps;
    bool touching = false;
    for (const std::string& line : TakeLog()) {
      // "ball collision-<phase> tile<n>"
      const size_t dash = line.find('-'), space = line.rfind(' ');
      const std::string phase = line.substr(dash + 1, space - dash - 1);
      const std::string tile = line.substr(space + 1);
      const std::string before = last.count(tile) ? last[tile] : "";
      if (phase == "enter") {
        EXPECT_TRUE(before.empty() || before == "exit") << line << " after " << before;
      } else {
        EXPECT_TRUE(before == "enter" || before == "stay") << line << " after " << before;
      }
      last[tile] = phase;
      if (phase != "exit") touching = true;
    }
    ASSERT_TRUE(touching) << "no contact with the track at step " << steps << ", z "
                          << ball->transform().position().z;
  }
  EXPECT_GE(last.size(), static_cast<size_t>(tiles - 1)) << "every tile passed over reported";
  EXPECT_EQ(last["tile0"], "exit") << "tiles left behind report their exit";
}

INSTANTIATE_TEST_SUITE_P(Speeds, RollingContactTest,
                         ::testing::Values(RollCase{"Rolling10", 10, true, true},
                                           RollCase{"Rolling30", 30, true, true},
                                           RollCase{"Rolling80", 80, true, true},
                                           RollCase{"Sliding10", 10, false, true},
                                           RollCase{"Sliding80", 80, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
