// Floor tiles laid edge to edge and flagged smoothTop: a ball rolls over the seams without
// hopping, while steps, walls and the end of the row still act on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

constexpr float kTile = 5.0f;
constexpr float kRadius = 0.5f;

class TileRow : public PhysicsScene {
 public:
  // `count` tiles of 5 x 1 x 5 along z from z 0, their tops at y `top`.
  void Row(int count, bool smooth, float top = 0.0f, float from = 0.0f) {
    for (int i = 0; i < count; ++i) {
      GameObject* t = Box("tile", {0, top - 0.5f, from + kTile * (i + 0.5f)}, {kTile, 1, kTile});
      t->GetComponent<Collider>()->smoothTop = smooth;
    }
  }
  // A racing ball: continuous collision, already rolling at `speed` along z.
  GameObject* Racer(float speed, float z = 1.0f) {
    GameObject* ball = Ball("ball", {0, kRadius, z}, kRadius);
    Body(ball)->continuousCollision = true;
    Body(ball)->angularDrag = 0.0f;  // keeps its speed, so any braking comes from the seams
    Body(ball)->SetVelocity({0, 0, speed});
    Body(ball)->SetAngularVelocity({speed / kRadius, 0, 0});
    return ball;
  }
};

struct SeamCase {
  const char* name;
  float speed;
  bool smooth;
  float maxDeviation;  // of the centre's height from 0.5 while on the row; < 0: at least that much
};

class SeamTest : public ::testing::TestWithParam<SeamCase>, public TileRow {};

TEST_P(SeamTest, BallCentreStaysAtItsRadiusOverTheSeams) {
  const SeamCase& c = GetParam();
  const int tiles = 60;
  Row(tiles, c.smooth);
  GameObject* ball = Racer(c.speed);
  float worst = 0.0f;
  int seams = 0;
  float lastZ = ball->transform().position().z;
  for (int i = 0; i < 1000; ++i) {
    Step();
    const glm::vec3 p = ball->transform().position();
    if (p.z > kTile * (tiles - 2)) break;
    seams += static_cast<int>(std::floor(p.z / kTile) - std::floor(lastZ / kTile));
    lastZ = p.z;
    worst = std::max(worst, std::fabs(p.y - kRadius));
  }
  EXPECT_GT(seams, 30) << "the ball must actually cross the seams";
  if (c.maxDeviation >= 0) {
    EXPECT_LE(worst, c.maxDeviation);
    EXPECT_GT(Body(ball)->velocity().z, c.speed * 0.99f) << "the seams do not brake it";
  } else {
    EXPECT_GE(worst, -c.maxDeviation) << "unflagged tiles are expected to throw the ball";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SeamTest,
    ::testing::Values(SeamCase{"Smooth10", 10, true, 0.01f}, SeamCase{"Smooth30", 30, true, 0.01f},
                      SeamCase{"Smooth60", 60, true, 0.01f}, SeamCase{"Smooth80", 80, true, 0.01f},
                      // The same row without the flag shows what the flag is for.
                      SeamCase{"Rough30", 30, false, -0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlockCase {
  const char* name;
  float speed;
  bool wall;  // a thin wall standing on the row; otherwise a step up to a raised row
};

class BlockTest : public ::testing::TestWithParam<BlockCase> {};

// Rolls a racer into the obstacle; returns the furthest z reached and the final position.
struct BlockRun {
  float furthest = 0.0f;
  glm::vec3 end{0.0f};
  std::vector<std::string> log;
};

BlockRun RunIntoObstacle(const BlockCase& c, bool obstacleSmooth) {
  TileRow s;
  s.Row(4, true);  // z 0 to 20
  if (c.wall) {
    s.Row(4, true, 0.0f, 20.0f);
    GameObject* wall = s.Box("wall", {0, 1.0f, 15.1f}, {5, 2, 0.2f});
    wall->GetComponent<Collider>()->smoothTop = obstacleSmooth;
  } else {
    s.Row(4, obstacleSmooth, 0.8f, 20.0f);  // a step higher than the ball's radius
  }
  GameObject* ball = s.Racer(c.speed);
  s.Log(ball, "ball");
  BlockRun run;
  for (int i = 0; i < 150; ++i) {
    s.Step();
    run.furthest = std::max(run.furthest, ball->transform().position().z);
  }
  run.end = ball->transform().position();
  run.log = s.TakeLog();
  return run;
}

TEST_P(BlockTest, StepsAndWallsStillStopTheBall) {
  const BlockCase& c = GetParam();
  const float face = c.wall ? 15.0f : 20.0f;  // the obstacle's near face
  const BlockRun flagged = RunIntoObstacle(c, true);
  // One step's travel of overlap at most before the contact pushes it back.
  EXPECT_LT(flagged.furthest, face - kRadius + 0.2f) << "the ball must not get past the obstacle";
  EXPECT_LT(flagged.end.z, face) << "nor end up on or beyond it";
  const std::string hit = c.wall ? "ball collision-enter wall" : "ball collision-enter tile";
  EXPECT_NE(std::find(flagged.log.begin(), flagged.log.end(), hit), flagged.log.end());

  // Contacts against the obstacle's sides are left alone: flagging it changes nothing.
  const BlockRun plain = RunIntoObstacle(c, false);
  EXPECT_EQ(flagged.end, plain.end);
  EXPECT_EQ(flagged.log, plain.log);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, BlockTest,
                         ::testing::Values(BlockCase{"StepAt10", 10, false},
                                           BlockCase{"StepAt60", 60, false},
                                           BlockCase{"WallAt10", 10, true},
                                           BlockCase{"WallAt80", 80, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeamEdgeTest, BallRollsOffTheEndOfASmoothRowAndLandsOnOne) {
  TileRow s;
  s.Row(3, true);  // z 0 to 15
  GameObject* ball = s.Racer(10);
  s.Step(200);
  EXPECT_LT(ball->transform().position().y, -5.0f) << "past the last tile the ball falls";

  TileRow drop;
  drop.Row(2, true);
  GameObject* falling = drop.Ball("falling", {0, 4, 5.0f});  // right above a seam
  drop.Step(150);
  EXPECT_NEAR(falling->transform().position().y, kRadius, 0.01f)
      << "it lands and rests at its radius";
  EXPECT_NEAR(falling->transform().position().z, 5.0f, 0.01f) << "without being kicked sideways";
}

}  // namespace
