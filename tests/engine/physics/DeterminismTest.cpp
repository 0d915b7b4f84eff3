// The same scene built the same way gives bit-identical motion and the same events in the same
// order, however many times it is run.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

// A track of 400 smooth tiles with walls and triggers, and 40 balls thrown along it at different
// speeds and sideways drifts so that they hit the walls, each other and the triggers.
struct Race {
  PhysicsScene s;
  std::vector<GameObject*> balls;

  Race() {
    for (int i = 0; i < 400; ++i) {
      const int lane = i % 4, row = i / 4;
      GameObject* t = s.Box("tile", {lane * 5.0f - 7.5f, -0.5f, row * 5.0f + 2.5f}, {5, 1, 5});
      t->GetComponent<Collider>()->smoothTop = true;
      if (row % 10 == 5 && lane == 1) s.Box("post", {lane * 5.0f - 7.5f, 1, row * 5.0f}, {1, 2, 1});
      if (row % 10 == 8 && lane == 2) s.Box("gate", {0, 1, row * 5.0f}, {20, 2, 2}, true);
    }
    s.Box("left", {-10.5f, 1, 250}, {1, 2, 500});
    s.Box("right", {10.5f, 1, 250}, {1, 2, 500});
    for (int i = 0; i < 40; ++i) {
      GameObject* b =
          s.Ball("ball" + std::to_string(i), {(i % 8) * 2.0f - 7.0f, 0.5f, (i / 8) * 3.0f + 1});
      Rigidbody* rb = Body(b);
      rb->continuousCollision = true;
      rb->rollingFriction = 0.01f;
      rb->SetVelocity({((i * 7) % 5 - 2) * 1.5f, 0, 10.0f + (i * 13) % 30});
      if (i % 5 == 0) rb->SetConstraints(kFreezeRotation);
      s.Log(b, b->name());
      balls.push_back(b);
    }
  }
};

TEST(DeterminismTest, TwoFreshWorldsRunningTheSameRaceAreBitIdentical) {
  auto a = std::make_unique<Race>();
  auto b = std::make_unique<Race>();
  for (int chunk = 0; chunk < 5; ++chunk) {
    a->s.Step(50);
    b->s.Step(50);
    // Code steps in halfway, the same way in both.
    for (Race* r : {a.get(), b.get()}) {
      Body(r->balls[chunk])->AddForce({0, 300, 0});
      r->balls[chunk + 10]->transform().SetPosition({0, 3, 40.0f * chunk});
      if (chunk == 2) r->balls[20]->SetActive(false);
      if (chunk == 3) r->balls[20]->SetActive(true);
    }
    for (size_t i = 0; i < a->balls.size(); ++i) {
      const glm::vec3 pa = a->balls[i]->transform().position(),
                      pb = b->balls[i]->transform().position();
      const glm::vec3 va = Body(a->balls[i])->velocity(), vb = Body(b->balls[i])->velocity();
      // Bit for bit, as a replay must be: a float compare would let -0 pass for 0.
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
      ASSERT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0) << "ball " << i << " after chunk " << chunk;
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
      ASSERT_EQ(std::memcmp(&va, &vb, sizeof va), 0) << "ball " << i << " after chunk " << chunk;
    }
  }
  const auto logA = a->s.TakeLog(), logB = b->s.TakeLog();
  EXPECT_EQ(logA, logB);
  // The race must actually be eventful for the comparison to mean something.
  auto has = [&](const std::string& what) {
    return std::any_of(logA.begin(), logA.end(),
                       [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(has("collision-enter ball")) << "balls hit each other";
  EXPECT_TRUE(has("collision-enter post") || has("collision-enter left") ||
              has("collision-enter right"));
  EXPECT_TRUE(has("trigger-enter gate"));
  EXPECT_TRUE(has("collision-exit tile"));
}

}  // namespace
