// World placement derived from the parent chain, and Euler angle round trips.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldValuesFollowParents) {
  Engine::Scene scene;
  auto* p = scene.CreateObject("p");
  auto* c = scene.CreateObject("c", p);
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalEulerAngles({0, 90, 0});
  p->transform().SetLocalScale({2, 2, 2});
  c->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(c->transform().position(), {12, 0, 0});  // +z turned to +x, scaled by 2
  c->transform().SetPosition({10, 0, 4});
  ExpectNear(c->transform().localPosition(), {-2, 0, 0});
  ExpectNear(c->transform().lossyScale(), {2, 2, 2});
}

TEST(Transform, SetParentKeepsLocalValues) {
  Engine::Scene scene;
  auto* p = scene.CreateObject("p");
  auto* c = scene.CreateObject("c");
  p->transform().SetLocalPosition({5, 0, 0});
  c->transform().SetLocalPosition({1, 0, 0});
  c->SetParent(p);
  ExpectNear(c->transform().localPosition(), {1, 0, 0});
  ExpectNear(c->transform().position(), {6, 0, 0});
  c->SetParent(nullptr);
  ExpectNear(c->transform().position(), {1, 0, 0});
}

TEST(Transform, EulerRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 300}, {350, 10, 90}, {0, 0, 180}};
  for (const glm::vec3& e : cases) {
    const glm::quat q = Engine::Transform::EulerToQuat(e);
    const glm::vec3 back = Engine::Transform::QuatToEuler(q);
    const glm::quat q2 = Engine::Transform::EulerToQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(q, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
