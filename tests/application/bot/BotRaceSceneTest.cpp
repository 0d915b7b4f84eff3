// The bots in the whole game scene built from content: the grid while the menu is shown, then a
// race in which they roll, stay on the road and are counted within the race's bot count.
#include <gtest/gtest.h>

#include "application/Controller.h"
#include "application/Race.h"
#include "application/entities/Bot.h"
#include "application/entities/Character.h"
#include "application/scene/BotPrefabs.h"
#include "application/scene/GameScene.h"
#include "engine/scene/Scene.h"
#include "framework/Pool.h"
#include "tests/application/GameFixture.h"

namespace {

using Corvel::Application::Controller;
using Corvel::Application::Entities::Bot;

class BotRaceScene : public Corvel::Application::Testing::GameFixture {
 protected:
  BotRaceScene() : GameFixture(11) {}
  void SetUp() override {
    GameFixture::SetUp();
    controller = Corvel::Application::SceneData::BuildGameScene(scene);
    scene.Start();
  }
  void Run(int64_t frames) { RunFrames(scene, frames); }
  int Active() {
    int n = 0;
    for (Corvel::Node* b : controller->elements.bot->GetElements()) n += b->states.create;
    return n;
  }

  Engine::Scene scene;
  Controller* controller = nullptr;
};

TEST_F(BotRaceScene, TheGridWaitsInTheMenuAndTheFieldRacesOnTheRoad) {
  Run(30);
  ASSERT_EQ(controller->state, Controller::State::MENU);
  Corvel::Application::Race* race = controller->race;
  EXPECT_EQ(race->GetCount(), 16);  // level index 0
  EXPECT_EQ(Active(), 16);
  EXPECT_EQ(race->GetCreate(), 16);
  for (Corvel::Node* n : controller->elements.bot->GetElements()) {
    auto* bot = dynamic_cast<Bot*>(n);
    ASSERT_NE(bot, nullptr);
    if (!bot->states.create) continue;  // made ahead of use, still idle
    EXPECT_FALSE(bot->wait);
    EXPECT_GT(bot->transform().position().z, controller->character->transform().position().z);
  }

  // The player's ball is not steered: it passes through what it meets, so the race goes on over
  // whichever figures the data lays.
  controller->character->wudiTime = 1.0e6f;
  controller->ChangeState(Controller::State::GAME, 0);
  Run(60 * 8);
  ASSERT_EQ(controller->state, Controller::State::GAME);
  EXPECT_LE(race->GetCreate(), race->GetCount());
  EXPECT_GT(Active(), 0);
  // A bot knocked over the edge by the others falls until it is removed (its centre past the edge,
  // it may still be on its way down); the rest roll on the road.
  int fallen = 0;
  for (Corvel::Node* n : controller->elements.bot->GetElements()) {
    if (!n->states.create) continue;
    const glm::vec3 p = n->transform().position();
    EXPECT_GT(p.z, 100.0f) << "bots roll forward with the race";
    if (std::abs(p.x) > 5.0f) {
      ++fallen;
      continue;
    }
    EXPECT_NEAR(p.y, 0.5f, 0.3f);
    EXPECT_LE(std::abs(p.x), 5.0f);
  }
  EXPECT_LE(fallen, 1);
}

}  // namespace
