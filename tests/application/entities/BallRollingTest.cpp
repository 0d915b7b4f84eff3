// The player's ball rolling down a road of 5-unit segments through the real physics world: the
// seams between the segments must never throw it up, at any speed a race reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EntityScene.h"
#include "application/entities/Character.h"
#include "application/entities/Plane.h"
#include "application/scene/BallPrefabs.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Pool.h"

namespace {

using namespace Corvel::Application::Entities;
using EntityTest::EntityScene;
using EntityTest::State;

struct Rollout {
  double maxDeviation = 0.0;  // largest |y - 0.5| seen
  float distance = 0.0f;      // how far the ball rolled
  bool alive = true;
};

// Rolls the ball for `seconds` at a constant base speed and boost.
Rollout Roll(double speed, double boost, double seconds) {
  EntityScene s(true);
  s.race.length = 1000000;
  s.generator.distance = 1.0e6f;
  Corvel::Application::SceneData::BuildBalls(s.scene, *s.controller);
  auto* segments = s.scene.CreateObject("segments")
                       ->AddComponent<Corvel::Pool>(
                           Corvel::Application::SceneData::PlaneSegmentPrefab(*s.controller));
  Character* ball = s.controller->character;
  s.scene.Start();
  s.Frames(1);
  for (int i = 0; i < 120; ++i) {
    Corvel::Node* p = segments->Create();
    p->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, float(i) * Plane::kLength});
  }
  ball->Create(true);
  ball->gameObject()->transform().SetLocalPosition({0.0f, 0.5f, 10.0f});
  ball->speed = speed;
  ball->maxSpeed = float(speed);
  ball->increaseSpeed = 0.0f;
  ball->boost = boost;
  ball->decreaseBoost = 0.0f;  // hold the boost for the whole run: the hardest case
  s.controller->state = State::GAME;

  Rollout run;
  const int frames = int(seconds / 0.02);
  for (int i = 0; i < frames && ball->states.create; ++i) {
    s.scene.Frame(0.02);
    const float y = ball->transform().position().y;
    run.maxDeviation = std::max(run.maxDeviation, std::abs(double(y) - 0.5));
  }
  run.alive = ball->states.create;
  run.distance = ball->transform().position().z - 10.0f;
  return run;
}

TEST(BallRolling, SeamsNeverLiftTheBallAtAnySpeedOfTheGame) {
  // The content's own speeds: start speed, top speed, each with no boost and the largest boost,
  // and 60, the fastest a push from another ball throws it.
  EntityScene probe;
  Corvel::Application::SceneData::BuildBalls(probe.scene, *probe.controller);
  const Character* tuned = probe.controller->character;
  struct Case {
    double speed, boost;
  };
  const Case cases[] = {{tuned->minSpeed, 0.0},
                        {tuned->maxSpeed, 0.0},
                        {tuned->minSpeed, tuned->maxBoost},
                        {tuned->maxSpeed, tuned->maxBoost},
                        {60.0, 0.0},
                        {10.0, 0.0}};
  for (const Case& c : cases) {
    const double seconds = 2.0;
    const Rollout run = Roll(c.speed, c.boost, seconds);
    const double target = c.speed + c.boost;
    ASSERT_TRUE(run.alive) << target;
    EXPECT_LE(run.maxDeviation, 0.01) << "speed " << c.speed << " boost " << c.boost;
    // It really rolled over the seams at its target speed (friction may only shave a little).
    EXPECT_GE(run.distance, target * seconds * 0.95) << target;
    EXPECT_GE(run.distance, 2.0 * Plane::kLength);
  }
}

}  // namespace
