#include "application/scene/BotPrefabs.h"

#include <string>

#include "application/Controller.h"
#include "application/content/BotTuning.h"
#include "application/content/Content.h"
#include "application/entities/Bot.h"
#include "application/entities/BotVision.h"
#include "application/generators/Bot.h"
#include "application/generators/Generator.h"
#include "application/scene/Layers.h"
#include "application/scene/PrefabKit.h"
#include "application/scene/SoundPrefabs.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {

namespace {

// The bot template: a rolling ball tagged "BALL" and, on a child, its vision box.
Engine::Prefab BotPrefab(Controller* c, const BotTuning& t, Engine::AudioSource* destroy) {
  auto mesh = Engine::Mesh::Sphere(20);
  return {"bot", [c, t, destroy, mesh](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject("bot");
            o->SetTag("BALL");
            o->SetLayer(Layers::kBall);
            AddRollingBody(o, t.body)->SetConstraints(Engine::kFreezeRotation);
            o->AddComponent<Engine::SphereCollider>(0.5f);
            o->AddComponent<Engine::MeshRenderer>(mesh)->material.color = t.color;

            // Its own kinematic body on the vision layer: the box moves with the bot but is not
            // part of the ball's physical shape and meets obstacle shapes only. The box is a
            // sensor: up to 30 long and moved every step, it stays out of the simulation, so the
            // balls' sweeps and pair search never wade through it.
            Engine::GameObject* eye = s.CreateObject("Vision", o);
            eye->SetLayer(Layers::kVision);
            auto* eyeBody = eye->AddComponent<Engine::Rigidbody>();
            eyeBody->SetKinematic(true);
            eyeBody->SetUseGravity(false);
            auto* box = eye->AddComponent<Engine::BoxCollider>(
                glm::vec3(t.visionWidth, t.visionHeight, 0.0f));
            box->isTrigger = true;
            box->sensor = true;
            box->worldAxes = true;   // it looks down the road however the ball rolls
            box->SetEnabled(false);  // switched on in the first frame of a race

            auto* bot = AddElement<Entities::Bot>(o, c);
            bot->vision = box;
            bot->minSpeedMin = t.minSpeedMin;
            bot->minSpeedMax = t.minSpeedMax;
            bot->maxSpeedMin = t.maxSpeedMin;
            bot->maxSpeedMax = t.maxSpeedMax;
            bot->increaseSpeedMin = t.increaseSpeedMin;
            bot->increaseSpeedMax = t.increaseSpeedMax;
            bot->minBoost = t.minBoost;
            bot->maxBoost = t.maxBoost;
            bot->decreaseBoost = t.decreaseBoost;
            bot->pushSideways = t.pushSideways;
            bot->pushAlong = t.pushAlong;
            bot->field = t.field;
            bot->pace = t.pace;
            bot->dodge = t.dodge;
            bot->revive = t.revive;
            bot->visionGrowth = t.visionGrowth;
            bot->visionRestart = t.visionRestart;
            bot->audio.destroy = destroy;
            eye->AddComponent<Entities::BotVision>()->bot = bot;
            return o;
          }};
}

}  // namespace

void BuildBots(Engine::Scene& scene, Controller& controller) {
  BuildBots(scene, controller, LoadBotTuning());
}

void BuildBots(Engine::Scene& scene, Controller& controller, const BotTuning& t) {
  // The vision layer sees obstacle shapes and nothing else.
  if (auto* world = scene.GetSystem<Engine::PhysicsWorld>())
    for (int layer = 0; layer < 32; ++layer)
      world->SetLayerCollision(Layers::kVision, layer, layer == Layers::kShape);

  // The crash sound lives outside the bots, so it plays on after the bot is switched off.
  Engine::GameObject* sounds = scene.CreateObject("Bot Audio");
  Engine::AudioSource* destroy = AddGameSound(scene, sounds, "botDestroy", "destroy");

  Engine::GameObject* holder = scene.CreateObject("Bot Pool", controller.gameObject());
  controller.elements.bot = holder->AddComponent<Pool>(BotPrefab(&controller, t, destroy));

  if (!controller.generator) return;
  Engine::GameObject* child = scene.CreateObject("Bot", controller.generator->gameObject());
  auto* generator = child->AddComponent<Generators::Bot>();
  generator->controller = &controller;
  generator->startPositionPadding = t.startPositionPadding;
  generator->startBallsPadding = t.startBallsPadding;
  generator->startBallsPosition = t.startBallsPosition;
  generator->laidClear = t.field.laidClear;
  generator->position = t.startPositionPadding;
}

}  // namespace Corvel::Application::SceneData
