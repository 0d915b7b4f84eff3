// The simulation's memory: a world that rebuilds a trigger every step and keeps balls rolling
// over a floor reuses its blocks once warmed up, and gives every block back when it goes.
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsScene.h"
#include "engine/physics/internal/BulletHeap.h"

namespace {

using namespace PhysicsTesting;
using Engine::PhysicsDetail::BulletHeap;

struct Rolling {
  PhysicsScene s;
  BoxCollider* eye = nullptr;

  Rolling() {
    s.Box("floor", {0, -0.5f, 50}, {10, 1, 100});
    for (int i = 0; i < 6; ++i) s.Box("post", {i - 3.0f, 0.5f, 10.0f + 6 * i}, {1, 1, 1});
    for (int i = 0; i < 4; ++i) {
      GameObject* b = s.Ball("ball", {i - 2.0f, 0.5f, 0});
      Body(b)->SetVelocity({0, 0, 4.0f + i});
      if (i == 0) {
        GameObject* e = s.scene.CreateObject("eye", b);
        eye = e->AddComponent<BoxCollider>(glm::vec3(0.5f, 0.5f, 0.0f));
        eye->isTrigger = true;
      }
    }
  }
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      // A new size every step: the trigger leaves the world and comes back each time.
      eye->size.z = static_cast<float>((s.world->stepCount() % 40) + 1) * 0.25f;
      eye->center.z = eye->size.z * 0.5f;
      eye->SetEnabled(s.world->stepCount() % 50 < 45);
      s.Step();
    }
  }
};

TEST(BulletHeapTest, SteadyStepsReuseBlocksAndAGoneWorldLeavesNone) {
  if (!BulletHeap::Installed()) GTEST_SKIP() << "sanitizer builds keep the library's allocator";
  const size_t before = BulletHeap::BlocksInUse();
  {
    auto race = std::make_unique<Rolling>();
    race->Step(120);
    const size_t reserved = BulletHeap::BytesReserved();
    race->Step(600);
    EXPECT_EQ(BulletHeap::BytesReserved(), reserved) << "blocks freed by a step serve the next";
    EXPECT_GT(BulletHeap::BlocksInUse(), before);
  }
  EXPECT_EQ(BulletHeap::BlocksInUse(), before) << "every block of the world was given back";
}

}  // namespace
