// The box overlap query: exact shapes, layer masks, triggers included, inactive objects and
// disabled colliders never returned, and the poses of the last sync.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

constexpr int kObstacle = 8;
constexpr int kVision = 9;
constexpr uint32_t kObstacleMask = 1u << kObstacle;

// Floor, obstacles, a trigger, a ball carrying a trigger child, and two colliders that must never
// be found: one on an inactive object and one switched off.
class OverlapFixture : public PhysicsScene {
 public:
  OverlapFixture() {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Box("post", {3, 0.5f, 0}, {1, 1, 1})->SetLayer(kObstacle);
    Box("gate", {-3, 0.5f, 0}, {1, 1, 1}, true)->SetLayer(kObstacle);
    GameObject* ball = Ball("ball", {0, 0.5f, 3});
    ball->SetLayer(kObstacle);
    Body(ball)->SetUseGravity(false);
    Box("eye", {0, 0, 2}, {1, 1, 1}, true, ball)->SetLayer(kVision);
    GameObject* hidden = Box("hidden", {3, 0.5f, 3}, {1, 1, 1});
    hidden->SetLayer(kObstacle);
    GameObject* off = Box("off", {-3, 0.5f, 3}, {1, 1, 1});
    off->SetLayer(kObstacle);
    Step();
    hidden->SetActive(false);
    off->GetComponent<Collider>()->SetEnabled(false);
  }

  std::vector<std::string> Query(glm::vec3 center, glm::vec3 half, float yawDegrees,
                                 uint32_t mask) {
    const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    std::vector<Collider*> hits{nullptr};  // must be cleared by the query
    world->OverlapBox(center, half, q, mask, hits);
    std::vector<std::string> names;
    for (Collider* c : hits) names.push_back(c ? c->gameObject()->name() : "<stale>");
    return names;
  }
};

struct QueryCase {
  const char* name;
  glm::vec3 center;
  glm::vec3 half;
  float yaw;
  uint32_t mask;
  std::vector<std::string> expected;  // in the order the colliders were created
};

class OverlapQueryTest : public ::testing::TestWithParam<QueryCase>, public OverlapFixture {};

TEST_P(OverlapQueryTest, FindsExactlyTheTouchingCollidersOfTheMaskedLayers) {
  const QueryCase& c = GetParam();
  EXPECT_EQ(Query(c.center, c.half, c.yaw, c.mask), c.expected);
  // Inactive and disabled colliders stay invisible even after more steps.
  Step(2);
  EXPECT_EQ(Query(c.center, c.half, c.yaw, c.mask), c.expected);
}

using Names = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Boxes, OverlapQueryTest,
    ::testing::Values(
        QueryCase{"ObstacleLayerOnly",
                  {0, 0.5f, 0},
                  {10, 2, 10},
                  0,
                  kObstacleMask,
                  Names{"post", "gate", "ball"}},
        QueryCase{"AllLayersIncludingTriggerChild",
                  {0, 0.5f, 0},
                  {10, 2, 10},
                  0,
                  PhysicsWorld::kAllLayers,
                  Names{"floor", "post", "gate", "ball", "eye"}},
        QueryCase{"NoLayer", {0, 0.5f, 0}, {10, 2, 10}, 0, 0u, Names{}},
        QueryCase{
            "TriggerInside", {-3, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, 0, kObstacleMask, Names{"gate"}},
        QueryCase{"TriggerCarriedByBody",
                  {0, 0.5f, 5},
                  {0.2f, 0.2f, 0.2f},
                  0,
                  1u << kVision,
                  Names{"eye"}},
        QueryCase{"FaceToFaceTouchCounts",
                  {4, 0.5f, 0},
                  {0.5f, 0.5f, 0.5f},
                  0,
                  kObstacleMask,
                  Names{"post"}},
        QueryCase{"JustApart", {4.02f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0, kObstacleMask, Names{}},
        // The box's corner region overlaps the ball's bounds but not the ball.
        QueryCase{
            "SphereCornerMiss", {0.9f, 0.5f, 3.9f}, {0.5f, 0.5f, 0.5f}, 0, kObstacleMask, Names{}},
        QueryCase{
            "SphereEdgeHit", {0.9f, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, 0, kObstacleMask, Names{"ball"}},
        // A thin turned box next to the post's corner: its bounds cover the corner, the box
        // itself runs past it; turned the other way it cuts through it.
        QueryCase{"TurnedBoxPassesCorner",
                  {4.1f, 0.5f, 1.1f},
                  {1.5f, 0.2f, 0.1f},
                  45,
                  kObstacleMask,
                  Names{}},
        QueryCase{"TurnedBoxCutsCorner",
                  {4.1f, 0.5f, 1.1f},
                  {1.5f, 0.2f, 0.1f},
                  -45,
                  kObstacleMask,
                  Names{"post"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlapSyncTest, QueriesSeeTheLastSyncAndSyncTransformsCatchesUp) {
  OverlapFixture s;
  GameObject* post = s.scene.Find("post");
  const glm::vec3 there(20, 0.5f, 20);
  post->transform().SetPosition(there);
  EXPECT_EQ(s.Query(there, {1, 1, 1}, 0, kObstacleMask), Names{}) << "not synced yet";
  EXPECT_EQ(s.Query({3, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, 0, kObstacleMask), Names{"post"});
  s.world->SyncTransforms(s.scene);
  EXPECT_EQ(s.Query(there, {1, 1, 1}, 0, kObstacleMask), Names{"post"});
  EXPECT_EQ(s.Query({3, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, 0, kObstacleMask), Names{});

  // A body teleported by code, then synced, is found at its new place; its trigger child too.
  GameObject* ball = s.scene.Find("ball");
  ball->transform().SetPosition({-20, 0.5f, -20});
  s.world->SyncTransforms(s.scene);
  EXPECT_EQ(s.Query({-20, 0.5f, -20}, {0.1f, 0.1f, 0.1f}, 0, kObstacleMask), Names{"ball"});
  EXPECT_EQ(s.Query({-20, 0.5f, -18}, {0.1f, 0.1f, 0.1f}, 0, 1u << kVision), Names{"eye"});

  // Switched back on, the hidden and disabled colliders are found again.
  s.scene.Find("hidden")->SetActive(true);
  s.scene.Find("off")->GetComponent<Collider>()->SetEnabled(true);
  s.world->SyncTransforms(s.scene);
  EXPECT_EQ(s.Query({0, 0.5f, 3}, {3.1f, 0.2f, 0.2f}, 0, kObstacleMask), (Names{"hidden", "off"}));
}

TEST(OverlapSyncTest, DeactivatingAParentHidesTheWholeSubtreeAtOnce) {
  OverlapFixture s;
  GameObject* ball = s.scene.Find("ball");
  ball->SetActive(false);
  // Inactive objects are never returned, even before the world has synced.
  EXPECT_EQ(s.Query({0, 0.5f, 4}, {1, 1, 2}, 0, PhysicsWorld::kAllLayers), Names{"floor"});
}

}  // namespace

namespace {

// Many small boxes inside one region, each tested only against the region's finds: the answers
// are those of each box's own query, also where a box just touches a shape's face (the
// broadphase keeps a placed box's bounds without a margin and rounds them its own way, so a box's
// own query can miss a face that the exact test would call touching).
TEST(OverlapAmongTest, SmallBoxesAmongARegionsFindsAnswerAsTheirOwnQueries) {
  PhysicsScene s;
  // Posts at odd places, one a trigger, one turned, one moved by code after a step, and a ball;
  // probes step across them by 0.1 from just beside each post, as a bot's lane probes do.
  const float posts[] = {-3.282991f, -0.717009f, 0.717009f, 2.913117f};
  for (float x : posts) s.Box("post", {x, 0.8f, 5}, {1.5f, 1.6f, 1.5f});
  s.Box("trigger", {-1.05f, 0.8f, 8}, {1.6f, 1.6f, 1.6f}, true);
  s.Box("turned", {2, 0.5f, 9}, {1, 1, 3})
      ->transform()
      .SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  s.Ball("ball", {-2, 0.5f, 10}, 0.5f)->GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* moved = s.Box("moved", {20, 0.5f, 5}, {1, 1, 1});
  s.Step();
  moved->transform().SetPosition({1.3f, 0.5f, 7});
  s.Step();
  const glm::quat straight(1, 0, 0, 0);
  std::vector<Collider*> region, own, among;
  s.world->OverlapBox({0, 0.5f, 7}, {6.1f, 1.1f, 5.1f}, straight, PhysicsWorld::kAllLayers, region);
  ASSERT_EQ(region.size(), 8u);
  int hits = 0;
  for (float x0 : {-3.282991f, -1.05f, 0.717009f, 2.913117f}) {
    for (float xs = x0 + 1.55f - 0.3f; xs <= 5.0f; xs += 0.1f) {
      for (float z : {3.7f, 6.2f, 8.9f}) {
        const glm::vec3 center(xs, 0.3f, z), half(0.5f, 1.0f, 1.3f);
        s.world->OverlapBox(center, half, straight, PhysicsWorld::kAllLayers, own);
        s.world->OverlapBoxAmong(region, center, half, straight, among);
        EXPECT_EQ(among, own) << "box at x " << xs << ", z " << z;
        hits += static_cast<int>(own.size());
      }
    }
  }
  EXPECT_GT(hits, 20) << "the probes met the posts";
}

}  // namespace
