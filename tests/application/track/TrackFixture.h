#pragma once
// A small scene for the track's objects: the controller with its main camera (on a rig, as in the
// game), counter, level data and race, the player's ball, the game screen, and an environment
// that only records the state broadcast, on the common set-up (fresh storage, a fixed seed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Environment.h"
#include "application/LevelData.h"
#include "application/Race.h"
#include "application/entities/Character.h"
#include "application/screens/Game.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "tests/application/GameFixture.h"

namespace Corvel::Application::Testing {

class TrackEnvironment : public Environment {
 public:
  void OnGame() override { log.push_back("game"); }
  std::vector<std::string> log;
};

class TrackFixture : public GameFixture {
 protected:
  TrackFixture() : GameFixture(4321, false) {}
  void SetUp() override {
    GameFixture::SetUp();
    scene.MakeCurrent();
    render = scene.AddSystem<Engine::RenderSystem>(scene);
    controller = Add<Controller>("Controller");
    Engine::GameObject* rig = scene.CreateObject("Rig");
    camera = scene.CreateObject("Main Camera", rig)->AddComponent<Corvel::Node>();
    camera->gameObject()->AddComponent<Engine::Camera>();
    Corvel::Node_Position::SetPosition(camera, 0.0, 2.2, 0.0);
    Corvel::Node_Rotation::SetRotation(camera, -2.0, 0.0, 0.0);
    controller->cameras.main = camera;
    controller->counter = Add<Counter>("Counter");
    controller->levelData = Add<LevelData>("LevelData");
    controller->race = Add<Race>("Race");
    environment = Add<TrackEnvironment>("Environment");
    controller->environment = environment;
    controller->screens.game = Add<Screens::Game>("Game");
    controller->character = Add<Entities::Character>("Character");
  }

  template <typename T>
  T* Add(const std::string& name) {
    T* node = scene.CreateObject(name)->AddComponent<T>();
    node->controller = controller;
    return node;
  }
  // The player's ball, created, at (x, 0.5, z).
  void PlacePlayer(float x, float z) {
    controller->character->Create(false);
    Corvel::Node_Position::SetPosition(controller->character, x, 0.5, z);
  }
  float PlayerX() const { return controller->character->transform().position().x; }
  void SetCameraZ(float z) { Corvel::Node_Position::SetPositionZ(camera, z); }

  Engine::Scene scene;
  Engine::RenderSystem* render = nullptr;
  Controller* controller = nullptr;
  Corvel::Node* camera = nullptr;
  TrackEnvironment* environment = nullptr;
};

}  // namespace Corvel::Application::Testing
