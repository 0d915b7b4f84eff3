#pragma once
// A small game scene built in code: the controller with its counter, level data, race and stand-in
// scenarios, the player's ball and a bot pool, on the common set-up (fresh storage, a fixed seed).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/LevelData.h"
#include "application/Race.h"
#include "application/entities/Ball.h"
#include "application/entities/Character.h"
#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "framework/Pool.h"
#include "tests/application/GameFixture.h"

namespace Corvel::Application::Testing {

class ControlFixture : public GameFixture {
 protected:
  ControlFixture() : GameFixture(1234, false) {}
  void SetUp() override {
    GameFixture::SetUp();
    scene.MakeCurrent();
    controller = Add<Controller>("Controller");
    counter = Add<Counter>("Counter");
    levelData = Add<LevelData>("LevelData");
    race = Add<Race>("Race");
    controller->counter = counter;
    controller->levelData = levelData;
    controller->race = race;
    for (int i = 0; i < LevelData::kColumns; ++i) AddScenario("s" + std::to_string(i));
    levelData->scenarioBlank = MakeScenario("blank");
    levelData->scenarioCoin = MakeScenario("coin");
    controller->character = Add<Entities::Character>("Character");
    controller->elements.bot = scene.CreateObject("bots")->AddComponent<Pool>();
    for (const char* theme : {"decoration", "decoration1", "decoration2", "decoration3"})
      themes.push_back(scene.CreateObject(theme)->AddComponent<Pool>());
    controller->elements.decoration = themes[0];
    controller->elements.decoration1 = themes[1];
    controller->elements.decoration2 = themes[2];
    controller->elements.decoration3 = themes[3];
  }

  template <typename T>
  T* Add(const std::string& name) {
    T* node = scene.CreateObject(name)->AddComponent<T>();
    node->controller = controller;
    return node;
  }
  StandInScenario* MakeScenario(const std::string& name) {
    levelData->stock.push_back(
        std::make_unique<StandInScenario>(name, StandInScenario::Kind::BLANK));
    return levelData->stock.back().get();
  }
  void AddScenario(const std::string& name) {
    levelData->allScenarios.push_back(MakeScenario(name));
  }

  // Places the player's ball, created, at `z`.
  void PlacePlayer(float z) {
    controller->character->Create(false);
    Corvel::Node_Position::SetPosition(controller->character, 0.0, 0.5, z);
  }
  // A created bot at `z`, listed in the bot pool (made directly, so no bot behaviour runs).
  Entities::Ball* AddBot(float z) {
    auto* bot = Add<Entities::Ball>("bot");
    bot->Create(false);
    Corvel::Node_Position::SetPosition(bot, 0.0, 0.5, z);
    controller->elements.bot->elements.push_back(bot);
    return bot;
  }

  Engine::Scene scene;
  Controller* controller = nullptr;
  Counter* counter = nullptr;
  LevelData* levelData = nullptr;
  Race* race = nullptr;
  std::vector<Pool*> themes;
};

}  // namespace Corvel::Application::Testing
