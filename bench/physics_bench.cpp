// Physics at race scale: 40 balls rolling on a track of 400 static tiles. One fixed step through
// the scene (sync, simulation, write-back, contact events), and the contact event diff alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletContext.h"
#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/scene/Scene.h"

namespace {

using namespace Engine;

constexpr int kLanes = 4;
constexpr int kRows = 100;  // 400 tiles of 5 x 1 x 5: a track 20 wide and 500 long
constexpr int kBalls = 40;
constexpr float kTrackEnd = kRows * 5.0f;

struct CountContacts : Behaviour {
  int* count;
  explicit CountContacts(int* c) : count(c) {}
  void OnCollisionEnter(const Contact&) override { ++*count; }
  void OnCollisionStay(const Contact&) override { ++*count; }
  void OnCollisionExit(const Contact&) override { ++*count; }
};

// Builds the track and the balls into `scene`; returns the balls.
std::vector<GameObject*> BuildRace(Scene& scene, int* contacts) {
  for (int i = 0; i < kLanes * kRows; ++i) {
    GameObject* t = scene.CreateObject("tile");
    t->transform().SetPosition({(i % kLanes) * 5.0f - 7.5f, -0.5f, (i / kLanes) * 5.0f + 2.5f});
    t->AddComponent<BoxCollider>(glm::vec3(5, 1, 5))->smoothTop = true;
  }
  std::vector<GameObject*> balls;
  for (int i = 0; i < kBalls; ++i) {
    GameObject* b = scene.CreateObject("ball");
    b->transform().SetPosition({(i % 8) * 2.0f - 7.0f, 0.5f, (i / 8) * 3.0f + 5});
    b->AddComponent<SphereCollider>(0.5f);
    auto* rb = b->AddComponent<Rigidbody>();
    rb->continuousCollision = true;
    rb->rollingFriction = 0.01f;
    rb->SetConstraints(kFreezeRotation);  // as the race balls: they slide on the tiles
    rb->SetVelocity({0, 0, 20.0f + (i % 5) * 5.0f});
    b->AddComponent<CountContacts>(contacts);
    balls.push_back(b);
  }
  return balls;
}

// Balls near the end of the track go back to its start, as pooled balls would.
void Recycle(const std::vector<GameObject*>& balls) {
  for (GameObject* b : balls) {
    const glm::vec3 p = b->transform().position();
    if (p.z > kTrackEnd - 20) b->transform().SetPosition({p.x, 0.5f, p.z - (kTrackEnd - 60)});
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  Scene scene;
  scene.AddSystem<PhysicsWorld>();
  int contacts = 0;
  const auto balls = BuildRace(scene, &contacts);
  scene.Start();
  for (int i = 0; i < 50; ++i) scene.Frame(Time::kFixedStep);  // settle on the track
  contacts = 0;
  for (auto _ : state) {
    scene.Frame(Time::kFixedStep);
    Recycle(balls);
  }
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The diff of touching pairs and the delivery of the events, on the manifolds of a race in
// progress (every ball rolling on one or two tiles).
void BM_ContactEventDiff(benchmark::State& state) {
  using namespace PhysicsDetail;
  Scene scene;
  int contacts = 0;
  BuildRace(scene, &contacts);
  scene.Start();
  BulletContext context;
  ColliderRegistry registry(context);
  ContactTracker tracker;
  std::vector<uint32_t> left;
  for (int i = 0; i < 50; ++i) {
    registry.Sync(scene, left);
    context.world().stepSimulation(static_cast<btScalar>(Time::kFixedStep), 0,
                                   static_cast<btScalar>(Time::kFixedStep));
    registry.WriteBack();
    tracker.Update(context.dispatcher(), registry);
  }
  contacts = 0;
  for (auto _ : state) tracker.Update(context.dispatcher(), registry);
  state.counters["pairs"] = static_cast<double>(tracker.touching().size());
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ContactEventDiff)->Unit(benchmark::kMicrosecond);

}  // namespace
