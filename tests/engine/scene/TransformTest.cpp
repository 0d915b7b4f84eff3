// World placement derived from the parent chain and kept between changes, and Euler angle round
// trips.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

// Compares each component with a tolerance, as turning and scaling leave small rounding errors. A
// failure is reported at these lines, not at the caller's.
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
  // Setting a world position has to undo the parent. (10, 0, 4) less the parent's (10, 0, 0) is
  // (0, 0, 4), turning back by 90 degrees gives (-4, 0, 0), and dividing by the scale of 2 gives
  // (-2, 0, 0).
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
  // Attaching leaves the local position alone, so the object jumps in the world from x = 1 to 5 +
  // 1 = 6. Detaching brings it back to 1.
  c->SetParent(p);
  ExpectNear(c->transform().localPosition(), {1, 0, 0});
  ExpectNear(c->transform().position(), {6, 0, 0});
  c->SetParent(nullptr);
  ExpectNear(c->transform().position(), {1, 0, 0});
}

// World values are kept between reads; every way a world placement can change must drop them,
// down to the grandchildren, and bump the world version a cache holder compares.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
  Engine::Scene scene;
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b", a);
  auto* c = scene.CreateObject("c", b);
  auto* other = scene.CreateObject("other");
  other->transform().SetLocalPosition({0, 100, 0});
  c->transform().SetLocalPosition({0, 0, 1});
  // One change and where it leaves c. The name identifies the step when the version check fails.
  struct Step {
    const char* name;
    std::function<void()> change;
    glm::vec3 expected;  // c's world position afterwards
  };
  // The steps build on each other and must stay in this order. The turn takes c's offset (0, 0, 1)
  // to (1, 0, 0), so x is 10 + 1 = 11, and the root's scale makes it 10 + 2 = 12. Under the new
  // parent the root's move and scale are gone but the turn stays, giving (1, 100, 0).
  const std::vector<Step> steps = {
      {"the root moves",
       [&] {
         a->transform().SetLocalPosition({10, 0, 0});
       },
       {10, 0, 1}},
      {"the middle turns",
       [&] {
         b->transform().SetLocalEulerAngles({0, 90, 0});
       },
       {11, 0, 0}},
      {"the root scales",
       [&] {
         a->transform().SetLocalScale({2, 2, 2});
       },
       {12, 0, 0}},
      {"the middle moves to another parent", [&] { b->SetParent(other); }, {1, 100, 0}},
      {"the new parent moves",
       [&] {
         other->transform().SetLocalPosition({0, 50, 0});
       },
       {1, 50, 0}},
      {"the object itself moves",
       [&] {
         c->transform().SetLocalPosition({0, 0, 3});
       },
       {3, 50, 0}},
  };
  for (const Step& s : steps) {
    // Taken before the reads, so it belongs to the values that are about to be kept.
    const uint64_t version = c->transform().worldVersion();
    // Read everything so every value is kept before the change.
    (void)c->transform().localToWorld();
    (void)c->transform().rotation();
    (void)c->transform().lossyScale();
    (void)c->transform().InverseTransformPoint({0, 0, 0});
    (void)c->transform().position();
    s.change();
    // Only a difference counts. A cache holder compares for equality and needs no particular
    // increase.
    EXPECT_NE(c->transform().worldVersion(), version) << s.name;
    ExpectNear(c->transform().position(), s.expected);
    ExpectNear(c->transform().TransformPoint({0, 0, 0}), s.expected);
    // The inverse is checked apart from the forward values, because it could stay stale while they
    // are right.
    ExpectNear(c->transform().InverseTransformPoint(s.expected), {0, 0, 0});
    // glm matrices are indexed by column, and column 3 holds the translation.
    ExpectNear(glm::vec3(c->transform().localToWorld()[3]), s.expected);
  }
  const uint64_t still = c->transform().worldVersion();
  (void)c->transform().position();
  // The middle object now hangs under the other parent, so a is no longer an ancestor of c. The
  // version must stay the same through this move and through the read before it.
  a->transform().SetLocalPosition({-5, 0, 0});  // no longer above c
  EXPECT_EQ(c->transform().worldVersion(), still) << "a change elsewhere leaves c's values";
}

// Different angle triples can describe the same rotation, so the angles that come back need not
// equal the ones put in. The test turns them into a quaternion again and compares the rotations.
TEST(Transform, EulerRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 300}, {350, 10, 90}, {0, 0, 180}};
  for (const glm::vec3& e : cases) {
    const glm::quat q = Engine::Transform::EulerToQuat(e);
    const glm::vec3 back = Engine::Transform::QuatToEuler(q);
    const glm::quat q2 = Engine::Transform::EulerToQuat(back);
    // q and -q are the same rotation, hence the absolute value. For unit quaternions it is 1
    // exactly when the rotations agree.
    EXPECT_NEAR(std::abs(glm::dot(q, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
