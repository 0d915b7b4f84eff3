// Objects made inactive before the world first sees them (pool elements made ahead of use): they
// stay out of the world, and when first switched on they are met as they are then, not as they
// were when the world found them.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"

namespace {

using namespace PhysicsTesting;

class AsleepCollidersTest : public ::testing::Test, public PhysicsScene {};

TEST_F(AsleepCollidersTest, StayOutOfTheWorldUntilFirstSwitchedOnThenMeetAsTheyAreThen) {
  GameObject* floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* ball = Ball("ball", {0, 3, 0});
  GameObject* gate = Box("gate", {0, 2, 0}, {2, 0.5f, 2}, true);
  Log(ball, "ball");
  for (GameObject* o : {floor, ball, gate}) o->SetActive(false);
  Step(30);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_FLOAT_EQ(ball->transform().position().y, 3.0f) << "an asleep body does not fall";
  std::vector<Collider*> hits;
  world->OverlapBox({0, 0, 0}, {10, 10, 10}, glm::quat(1, 0, 0, 0), PhysicsWorld::kAllLayers, hits);
  EXPECT_TRUE(hits.empty()) << "nothing asleep is found by a query";

  // Changed while asleep: the floor higher, bigger and aside, the ball bigger above it.
  floor->transform().SetPosition({10, 1.5f, 0});
  floor->GetComponent<BoxCollider>()->size = {6, 1, 6};
  ball->transform().SetPosition({11, 6, 1});
  ball->GetComponent<SphereCollider>()->radius = 1.0f;
  gate->transform().SetPosition({11, 5, 1});
  for (GameObject* o : {floor, ball, gate}) o->SetActive(true);
  StepUntil([&] {
    for (const std::string& line : log)
      if (line == "ball collision-enter floor") return true;
    return false;
  });
  const std::vector<std::string> seen = TakeLog();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "ball trigger-enter gate") << "the gate where it is now, on the way";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "ball collision-enter floor"), 1);
  Step(60);
  EXPECT_NEAR(ball->transform().position().y, 3.0f, 0.02f) << "its new radius on the new top";
  EXPECT_NEAR(ball->transform().position().x, 11.0f, 0.01f);
}

// Waiting objects are looked at again only when the scene's log of switches names something
// above them: every way one comes back must be in that log, even when the log overflows.
TEST_F(AsleepCollidersTest, ComeBackThroughEveryKindOfSwitch) {
  GameObject* holder = scene.CreateObject("holder");
  GameObject* shelf = scene.CreateObject("shelf");
  GameObject* inner = Box("inner", {0, 0, 0}, {1, 1, 1}, false, holder);
  GameObject* crate = Box("crate", {0, 0, 0}, {1, 1, 1});
  GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f, holder);
  Body(ball)->SetKinematic(true);
  auto found = [&] {
    world->SyncTransforms(scene);
    std::vector<Collider*> hits;
    world->OverlapBox({0, 0, 0}, {5, 5, 5}, glm::quat(1, 0, 0, 0), PhysicsWorld::kAllLayers, hits);
    std::vector<std::string> names;
    for (Collider* c : hits) names.push_back(c->gameObject()->name());
    std::sort(names.begin(), names.end());
    return names;
  };
  using Names = std::vector<std::string>;
  scene.Start();
  EXPECT_EQ(found(), (Names{"ball", "crate", "inner"}));
  holder->SetActive(false);
  crate->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(found(), Names{});
  Step(3);
  holder->SetActive(true);
  EXPECT_EQ(found(), (Names{"ball", "inner"})) << "a parent switched on";
  crate->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(found(), (Names{"ball", "crate", "inner"})) << "a collider enabled again";

  shelf->SetActive(false);
  inner->SetParent(shelf);
  ball->SetParent(shelf);
  EXPECT_EQ(found(), (Names{"crate"}));
  Step(3);
  inner->SetParent(nullptr);
  ball->SetParent(holder);
  EXPECT_EQ(found(), (Names{"ball", "crate", "inner"})) << "taken out from under an inactive one";

  ball->SetActive(false);
  inner->SetActive(false);
  EXPECT_EQ(found(), (Names{"crate"}));
  // More switches than the log keeps between two syncs: the ones that count are among the first.
  ball->SetActive(true);
  inner->SetActive(true);
  for (int i = 0; i < 10000; ++i) shelf->SetActive(i % 2 == 0);
  EXPECT_EQ(found(), (Names{"ball", "crate", "inner"})) << "switches dropped from a full log";
}

// A waiting collider moved while it waits, then looked at again because a body joined the scene
// (every waiting record is read once then, its placement noted), comes back where it is now: it
// left the simulated world when it went to wait, so it is made again at its place.
TEST_F(AsleepCollidersTest, AColliderMovedWhileItWaitsComesBackWhereItIsNowAfterANewBody) {
  GameObject* crate = Box("crate", {0, 0, 0}, {1, 1, 1});
  auto found = [&](glm::vec3 at) {
    world->SyncTransforms(scene);
    std::vector<Collider*> hits;
    world->OverlapBox(at, {0.2f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0), PhysicsWorld::kAllLayers,
                      hits);
    return std::count_if(hits.begin(), hits.end(),
                         [&](const Collider* c) { return c->gameObject() == crate; });
  };
  scene.Start();
  EXPECT_EQ(found({0, 0, 0}), 1);
  crate->SetActive(false);
  Step(2);
  crate->transform().SetPosition({20, 0, 0});
  Step(2);
  Ball("newcomer", {-20, 5, 0});  // a body found during play
  Step(2);
  crate->SetActive(true);
  EXPECT_EQ(found({0, 0, 0}), 0) << "not where it waited from";
  EXPECT_EQ(found({20, 0, 0}), 1) << "where it was moved to";
}

}  // namespace
