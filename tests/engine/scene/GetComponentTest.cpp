// Looking components up by type: the first match in the order they were added, whatever was
// asked before and however many components were added since.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace {

using Engine::Behaviour;
using Engine::Component;
using Engine::GameObject;

struct Walker : Behaviour {};
struct Runner : Walker {};
struct Swimmer : Behaviour {};
struct Flyer : Behaviour {};
struct Plain : Component {};

TEST(GetComponentTest, AnswersFollowWhatWasAdded) {
  Engine::Scene scene;
  GameObject* o = scene.CreateObject("o");
  EXPECT_EQ(o->GetComponent<Behaviour>(), nullptr);
  EXPECT_EQ(o->GetComponent<Walker>(), nullptr);

  // Asked and not found, then added: found.
  Runner* runner = o->AddComponent<Runner>();
  EXPECT_EQ(o->GetComponent<Walker>(), runner);
  EXPECT_EQ(o->GetComponent<Behaviour>(), runner);
  EXPECT_EQ(o->GetComponent<Swimmer>(), nullptr);

  // A later match never displaces the first one; a type asked for the first time is found.
  auto* walker = o->AddComponent<Walker>();
  Swimmer* swimmer = o->AddComponent<Swimmer>();
  EXPECT_EQ(o->GetComponent<Walker>(), runner);
  EXPECT_EQ(o->GetComponent<Swimmer>(), swimmer);

  // More types asked than answers are kept: every answer stays right, asked in any order.
  Plain* plain = o->AddComponent<Plain>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o->GetComponent<Flyer>(), nullptr);
    EXPECT_EQ(o->GetComponent<Plain>(), plain);
    EXPECT_EQ(o->GetComponent<Component>(), runner);
    EXPECT_EQ(o->GetComponent<Swimmer>(), swimmer);
    EXPECT_EQ(o->GetComponent<Runner>(), runner);
    EXPECT_EQ(o->GetComponent<Walker>(), runner);
  }
  EXPECT_NE(walker, nullptr);
  Flyer* flyer = o->AddComponent<Flyer>();
  EXPECT_EQ(o->GetComponent<Flyer>(), flyer);
  EXPECT_EQ(scene.CreateObject("other")->GetComponent<Flyer>(), nullptr);
}

}  // namespace
