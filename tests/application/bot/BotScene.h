#pragma once
// A race scene for the computer balls: the entity test scene with a real physics world, a real
// generator object, the bot pool and bot generator as the game builds them from content, and the
// player's ball. Obstacles are made here as the figures make them: a shape tagged "SHAPE" on the
// SHAPE layer with a solid box and a trigger box, optionally grouped under a figure.
#include <string>

#include "application/entities/BallInfo.h"
#include "application/entities/Bot.h"
#include "application/entities/Character.h"
#include "application/entities/EntityScene.h"
#include "application/entities/Figure.h"
#include "application/entities/Shape.h"
#include "application/generators/Bot.h"
#include "application/generators/Generator.h"
#include "application/scene/BotPrefabs.h"
#include "application/scene/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Pool.h"

namespace BotTest {

using Corvel::Application::Entities::Bot;
using Corvel::Application::Entities::Character;
using Corvel::Application::Entities::Figure;
using Corvel::Application::Entities::Shape;
using EntityTest::Controller;
using EntityTest::State;
namespace Layers = Corvel::Application::Layers;

class BotScene : public EntityTest::EntityScene {
 public:
  explicit BotScene(uint64_t seed = 99) : EntityScene(true) {
    Engine::Random::Seed(seed);
    generatorNode = Make<Corvel::Application::Generators::Generator>("Generator");
    generatorNode->distance = 150.0f;
    controller->generator = generatorNode;
    player = Make<Character>("Character", nullptr, false);
    player->gameObject()->SetTag("CHARACTER");
    controller->character = player;
    controller->elements.ball.info = InfoPool();
    Corvel::Application::SceneData::BuildBots(scene, *controller);
    pool = controller->elements.bot;
    botGenerator =
        dynamic_cast<Corvel::Application::Generators::Bot*>(generatorNode->ComponentAt(0));
    race.count = 100;
    race.length = 100000;
    scene.Start();
    Frames(1);
  }

  // Rank labels for the balls (without their text).
  Corvel::Pool* InfoPool() {
    Controller* c = controller;
    Engine::Prefab prefab{"ball.info", [c](Engine::Scene& s) {
                            Engine::GameObject* o = s.CreateObject("ball.info");
                            o->AddComponent<Corvel::Application::Entities::BallInfo>()->controller =
                                c;
                            return o;
                          }};
    return scene.CreateObject("ball.info")->AddComponent<Corvel::Pool>(std::move(prefab));
  }

  // A bot taken from the pool in the current state, placed at (x, 0.5, z).
  Bot* TakeBot(float x, float z) {
    auto* bot = dynamic_cast<Bot*>(pool->Create());
    if (bot) bot->gameObject()->transform().SetLocalPosition({x, 0.5f, z});
    return bot;
  }

  // The player's ball, created, at (x, 0.5, z) with the given target speed.
  void PlacePlayer(float z, double speed) {
    player->Create(false);
    player->gameObject()->transform().SetLocalPosition({0.0f, 0.5f, z});
    player->speed = speed;
  }

  // An obstacle shape of the given width (x) at (x, 0.5, z), solid with a trigger around it,
  // as a piece of `figure` when one is given.
  Shape* Obstacle(float x, float z, float width, Corvel::Node* figure = nullptr) {
    Engine::GameObject* parent = figure ? figure->gameObject() : nullptr;
    Engine::GameObject* o = scene.CreateObject("shape", parent);
    o->SetTag("SHAPE");
    o->SetLayer(Layers::kShape);
    o->transform().SetPosition({x, 0.5f, z});
    o->AddComponent<Engine::BoxCollider>(glm::vec3(width, 1.0f, 1.0f));
    auto* trigger = o->AddComponent<Engine::BoxCollider>(glm::vec3(width, 1.0f, 1.0f));
    trigger->isTrigger = true;
    auto* shape = o->AddComponent<Shape>();
    shape->controller = controller;
    shape->autocreate = true;
    return shape;
  }

  Figure* MakeFigure(float x, float z) {
    Figure* f = Make<Figure>("figure");
    f->gameObject()->transform().SetLocalPosition({x, 0.0f, z});
    return f;
  }

  // A floor of the given length from z 0, so balls can roll.
  void Floor(float length) {
    Engine::GameObject* o = scene.CreateObject("floor");
    o->SetTag("PLANE");
    o->SetLayer(Layers::kPlane);
    o->transform().SetLocalPosition({0.0f, -0.5f, length * 0.5f});
    o->AddComponent<Engine::BoxCollider>(glm::vec3(10.0f, 1.0f, length))->smoothTop = true;
  }

  // Lets the physics world see what code just placed.
  void Sync() { world->SyncTransforms(scene); }

  Corvel::Application::Generators::Generator* generatorNode = nullptr;
  Corvel::Application::Generators::Bot* botGenerator = nullptr;
  Character* player = nullptr;
  Corvel::Pool* pool = nullptr;
};

}  // namespace BotTest
