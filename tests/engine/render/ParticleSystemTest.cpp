// Particle systems: bursts and steady emission in a fixed pool, lifetime, gravity, determinism.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::ParticleSystem;

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeded before anything is emitted, so that every run of a test draws the same random
    // numbers.
    Engine::Random::Seed(7);
    scene.AddSystem<Engine::RenderSystem>(scene);
    object = scene.CreateObject("Burst");
    object->transform().SetLocalPosition({0, 3, 5});
    ps = object->AddComponent<ParticleSystem>(32);
    scene.Start();
  }
  void Run(int frames) {
    // Frames last 0.05 s, so two of them make 0.1 s; the counts and distances below rest on this
    // step.
    for (int i = 0; i < frames; ++i) scene.Frame(0.05);
  }
  Engine::Scene scene;
  Engine::GameObject* object = nullptr;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, BurstIsCappedByThePoolAndDiesAfterItsLifetime) {
  // Far more than the pool of 32 can hold: the surplus is dropped and the pool does not grow.
  ps->burstCount = 1000;
  ps->lifetime = 0.5f;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Run(1);
  EXPECT_EQ(ps->particleCount(), ps->capacity());
  for (const auto& p : ps->particles()) {
    // After one frame each particle is one step of its speed away from the object, so all of them
    // must have started at its position.
    EXPECT_NEAR(glm::length(p.position - glm::vec3(0, 3, 5)), ps->speed * 0.05f, 1e-4);
  }
  // Another 1.5 s, three times the lifetime. Playing ends only when emission is over and the last
  // particle has died.
  Run(30);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->bounds().empty);
}

TEST_F(ParticleTest, SteadyEmissionFollowsTheRateAndStopsWithStop) {
  ps->burstCount = 0;
  ps->emissionRate = 100.0f;
  ps->duration = 10.0f;
  // Longer than the whole test, so no particle dies and the count changes through emission alone.
  ps->lifetime = 5.0f;
  ps->Play();
  Run(2);  // 0.1 s at 100 per second
  EXPECT_EQ(ps->particleCount(), 10u);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // the live ones fly on
  Run(2);
  EXPECT_EQ(ps->particleCount(), 10u);
  ps->Clear();
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, LoopingRepeatsTheBurstEachCycle) {
  ps->burstCount = 4;
  ps->duration = 0.1f;
  ps->lifetime = 10.0f;
  ps->looping = true;
  ps->Play();
  Run(4);  // 0.2 s: the start burst plus one per finished cycle
  // Cycles end at 0.1 s and 0.2 s, so there are three bursts of 4.
  EXPECT_GE(ps->particleCount(), 12u);
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
  ps->burstCount = 20;
  // With no starting speed, all movement comes from gravity.
  ps->speed = 0.0f;
  ps->gravity = 1.0f;
  ps->lifetime = 2.0f;
  ps->Play();
  Run(10);
  for (const auto& p : ps->particles()) {
    // After 0.5 s a free fall covers about 1.2 units and reaches about 4.9 per second, so
    // `gravity` scales normal gravity and is not itself an acceleration.
    EXPECT_LT(p.position.y, 3.0f - 1.0f);
    EXPECT_LT(p.velocity.y, -4.0f);
  }
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
  auto positions = [&] {
    Engine::Random::Seed(42);
    // Particles left from the first run would otherwise be counted in the second.
    ps->Clear();
    ps->burstCount = 8;
    ps->randomness = 0.5f;
    ps->Play();
    Run(3);
    std::vector<glm::vec3> out;
    for (const auto& p : ps->particles()) out.push_back(p.position);
    return out;
  };
  const auto a = positions();
  const auto b = positions();
  // Without this size check two empty lists would also compare equal.
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a, b);
}

TEST_F(ParticleTest, PlayReachesChildSystemsUnlessAskedNotTo) {
  Engine::GameObject* child = scene.CreateObject("Sparks", object);
  auto* sparks = child->AddComponent<ParticleSystem>(8);
  // The scene has already started, so the new object is awakened by hand.
  child->Awaken();
  ps->Play(false);
  EXPECT_FALSE(sparks->isPlaying());
  ps->Play();
  EXPECT_TRUE(sparks->isPlaying());
  ps->Stop();
  EXPECT_FALSE(sparks->isEmitting());
}

}  // namespace
