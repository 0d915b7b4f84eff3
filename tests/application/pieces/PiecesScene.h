#pragma once
// A small race scene for the track pieces: a controller that keeps its own state (no screens),
// the main camera on its rig, a quiet environment whose hue the test sets, the counter on fresh
// in-memory storage, a race of fixed length, the generator and the player's ball, and a physics
// world so free-spot tests and contacts are real. Pools and components are added by each test,
// or all at once with the real piece builder.
#include <gtest/gtest.h>

#include <string>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Environment.h"
#include "application/Race.h"
#include "application/entities/Character.h"
#include "application/generators/Generator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "tests/application/GameFixture.h"

namespace Corvel::Application::PiecesTest {

struct QuietController : Controller {
  void OnStart() override {}
  void Tick() override {}
  void ChangeState(State s, int32_t) override {
    p = state;
    state = s;
  }
};

// The world colour without the camera follow.
struct QuietEnvironment : Environment {
  void Tick() override {}
};

struct FixedRace : Race {
  int32_t length = 2280;
  int32_t GetTrackDistance() override { return length; }
};

class PiecesScene : public Testing::GameFixture {
 protected:
  PiecesScene() : GameFixture(2024, false) {}
  void SetUp() override {
    GameFixture::SetUp();
    scene.MakeCurrent();
    world = scene.AddSystem<Engine::PhysicsWorld>();
    Engine::GameObject* root = scene.CreateObject("Controller");
    controller = root->AddComponent<QuietController>();
    controller->autocreate = true;
    Engine::GameObject* rig = scene.CreateObject("Rig");
    rig->AddComponent<Corvel::Node>()->autocreate = true;
    camera = scene.CreateObject("Main Camera", rig)->AddComponent<Corvel::Node>();
    camera->autocreate = true;
    controller->cameras.main = camera;
    environment = Add<QuietEnvironment>("Environment");
    environment->saturation = 0.5f;
    environment->value = 0.8f;
    SetHue(0.3f);
    controller->environment = environment;
    controller->counter = Add<Counter>("Counter");
    controller->race = Add<FixedRace>("Race");
    controller->generator = Add<Generators::Generator>("Generator");
    controller->generator->distance = 150.0f;
    player = Add<Entities::Character>("Character", false);
    controller->character = player;
    controller->state = Controller::State::GAME;
  }

  template <typename T>
  T* Add(const std::string& name, bool autocreate = true, Engine::GameObject* parent = nullptr) {
    T* node = scene.CreateObject(name, parent)->AddComponent<T>();
    node->autocreate = autocreate;
    node->controller = controller;
    return node;
  }
  void SetHue(float h) { Corvel::Node_Position::SetPositionZ(environment, h); }
  void SetCameraZ(float z) { Corvel::Node_Position::SetPositionZ(camera, z); }
  void PlacePlayer(float x, float y, float z) {
    player->Create(false);
    Corvel::Node_Position::SetPosition(player, x, y, z);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60.0);
  }

  Engine::Scene scene;
  Engine::PhysicsWorld* world = nullptr;
  QuietController* controller = nullptr;
  Corvel::Node* camera = nullptr;
  QuietEnvironment* environment = nullptr;
  Entities::Character* player = nullptr;
};

}  // namespace Corvel::Application::PiecesTest
