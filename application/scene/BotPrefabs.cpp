#include "application/scene/BotPrefabs.h"

#include <string>

#include "application/Controller.h"
#include "application/entities/Bot.h"
#include "application/entities/BotVision.h"
#include "application/generators/Bot.h"
#include "application/generators/Generator.h"
#include "application/scene/Content.h"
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

// content/bots.json, read and checked before anything is made.
//   speed: ranges each bot draws its own speeds from when it is created (units per second)
//     minSpeedMin..minSpeedMax               its starting speed on the grid
//     maxSpeedMin..maxSpeedMax               the cap its speed rises to
//     increaseSpeedMin..increaseSpeedMax     how fast it rises (per second squared)
//   boost: what a boost pad gives a bot (range) and how fast that wears off
//   vision: width (x) and height (y) of the vision box; its length grows by growth x the bot's
//     speed per second (up to 30), from restart again whenever it comes back on (after every dodge)
//   grid: the starting grid laid while the menu is shown
//     startPositionPadding   z of the first grid bot
//     startBallsPadding      z spacing of the grid (positive, or the grid would never end)
//     startBallsPosition     lateral offset of grid bots, alternating sides
//   field: how a bot laid ahead during a run joins the race
//     laidSpeedMin, laidBelowPlayer   it rolls at a speed drawn from laidSpeedMin to the player's
//                                     speed less laidBelowPlayer while it waits for the player
//     laidClear                       a bot is laid only where no shape lies within this
//                                     distance along the road (0: anywhere)
//     wakeDistance                    it wakes when the player is this close behind and faster
//                                     than the bot can ever be ...
//     catchDistance, catchIncrease    ... otherwise when the player is this close, and then
//                                     speeds up at catchIncrease (per second squared)
//     finalStretch                    bots still waiting this close to the finish keep waiting
//     sideGrip                        how fast the sideways slide of a pushed bot wears off (per
//                                     second squared)
//     replaceCrashed                  a bot crashing ahead of the player is replaced further on
//     settle                          a bot rolling faster than its speed slows to it at this
//                                     rate (per second squared; 0: never)
//   revive: how the field waits through the player's crash and revive: from the crash the bots
//     brake to a halt in stopTime seconds (0 switches it off); back in the race, those within reach
//     ahead of the player wait for it as bots laid ahead do, slow enough for the player to come
//     within wakeDistance in closeIn seconds (0: as slow as a laid bot only) but no slower than
//     slowest
//   pace: how a bot near the player keeps the race a contest: within reach (units along the
//     track) its base speed heads, at rate (per second squared), for the player's base speed plus
//     its own pace (drawn from -spread to +spread) plus pull per unit it lies behind the player
//     (minus per unit ahead), at most pullMax either way; reach 0 switches it off
//   dodge: how a bot slides out of an obstacle's way: pathHalfWidth (how far to each side of the
//     ball's centre its slide to a lane must be free of shapes; 0 switches the test off), pathStep
//     (how often along the road the slide is tested), decideAgainBeyond (while the obstacle is
//     further than this and every slide is hindered, the bot keeps its course and decides again
//     nearer), slideShare (the share of the time left before the obstacle the slide takes),
//     probeBeyond (how much further than the vision the lane probes reach), keepClearCourse (a
//     bot too near to decide again with no clear slide keeps its course when that is clear),
//     driftLookout (the drift after a dodge is shortened until its way is clear, or left out),
//     steadySlide (a bot keeps its speed while it slides)
//   push: what a bot does to a slower ball it runs into: sideways and along (units per second)
//   body: the rolling body: mass, friction, rollingFriction, angularDrag, restitution
//   look: the ball's base colour (each bot repaints itself with a random colour)
struct BotTuning {
  float minSpeedMin, minSpeedMax, maxSpeedMin, maxSpeedMax, increaseSpeedMin, increaseSpeedMax;
  float minBoost, maxBoost, decreaseBoost, pushSideways, pushAlong;
  float visionWidth, visionHeight, visionGrowth, visionRestart;
  float startPositionPadding, startBallsPadding, startBallsPosition;
  Entities::Bot::Field field;
  Entities::Bot::Pace pace;
  Entities::Bot::Dodge dodge;
  Entities::Bot::Revive revive;
  BodyTuning body;
  glm::vec4 color;
};

// Reads `min` and `max` members of one range and checks their order.
void Range(const ContentReader& r, const std::string& name, float lo, float hi, float& min,
           float& max) {
  min = r.Float(name + "Min", lo, hi);
  max = r.Float(name + "Max", lo, hi);
  if (max < min) r[name + "Max"].Fail("expected at least " + name + "Min");
}

BotTuning LoadBotTuning() {
  const ContentReader doc = ContentReader::Load("bots");
  BotTuning t{};
  const ContentReader s = doc["speed"];
  Range(s, "minSpeed", 1, 200, t.minSpeedMin, t.minSpeedMax);
  Range(s, "maxSpeed", 1, 200, t.maxSpeedMin, t.maxSpeedMax);
  if (t.maxSpeedMin < t.minSpeedMax) s["maxSpeedMin"].Fail("expected at least minSpeedMax");
  Range(s, "increaseSpeed", 0, 100, t.increaseSpeedMin, t.increaseSpeedMax);
  const ContentReader b = doc["boost"];
  t.minBoost = b.Float("minBoost", 0, 100);
  t.maxBoost = b.Float("maxBoost", 0, 100);
  if (t.maxBoost < t.minBoost) b["maxBoost"].Fail("expected at least minBoost");
  t.decreaseBoost = b.Float("decreaseBoost", 0, 100);
  const ContentReader v = doc["vision"];
  t.visionWidth = v.Float("width", 0.1f, 9);
  t.visionHeight = v.Float("height", 0.1f, 10);
  t.visionGrowth = v.Float("growth", 0.01f, 100);
  t.visionRestart = v.Float("restart", 0, 30);
  const ContentReader g = doc["grid"];
  t.startPositionPadding = g.Float("startPositionPadding", 0, 120);
  t.startBallsPadding = g.Float("startBallsPadding", 1, 120);
  t.startBallsPosition = g.Float("startBallsPosition", 0, 4.5f);
  const ContentReader f = doc["field"];
  t.field.laidSpeedMin = f.Float("laidSpeedMin", 0, 200);
  t.field.laidBelowPlayer = f.Float("laidBelowPlayer", 0, 200);
  t.field.laidClear = f.Float("laidClear", 0, 60);
  t.field.wakeDistance = f.Float("wakeDistance", 0, 120);
  t.field.catchDistance = f.Float("catchDistance", 0, 120);
  if (t.field.wakeDistance < t.field.catchDistance)
    f["wakeDistance"].Fail("expected at least catchDistance");
  t.field.catchIncrease = f.Float("catchIncrease", 0, 100);
  t.field.finalStretch = f.Float("finalStretch", 0, 100000);
  t.field.sideGrip = f.Float("sideGrip", 0, 1000);
  t.field.replaceCrashed = f.Bool("replaceCrashed");
  t.field.settle = f.Float("settle", 0, 1000);
  const ContentReader r = doc["revive"];
  t.revive.stopTime = r.Float("stopTime", 0, 60);
  t.revive.reach = r.Float("reach", 0, 1000);
  t.revive.closeIn = r.Float("closeIn", 0, 60);
  t.revive.slowest = r.Float("slowest", 0, 200);
  t.pushSideways = doc["push"].Float("sideways", 0, 100);
  t.pushAlong = doc["push"].Float("along", 0, 200);
  const ContentReader p = doc["pace"];
  t.pace.reach = p.Float("reach", 0, 150);
  t.pace.pull = p.Float("pull", 0, 10);
  t.pace.pullMax = p.Float("pullMax", 0, 50);
  t.pace.spread = p.Float("spread", 0, 50);
  t.pace.rate = p.Float("rate", 0, 100);
  const ContentReader d = doc["dodge"];
  t.dodge.pathHalfWidth = d.Float("pathHalfWidth", 0, 4.5f);
  t.dodge.pathStep = d.Float("pathStep", 0.05f, 30);
  t.dodge.slideShare = d.Float("slideShare", 0.05f, 1);
  t.dodge.decideAgainBeyond = d.Float("decideAgainBeyond", 0, 30);
  t.dodge.probeBeyond = d.Float("probeBeyond", 0, 30);
  t.dodge.keepClearCourse = d.Bool("keepClearCourse");
  t.dodge.driftLookout = d.Bool("driftLookout");
  t.dodge.steadySlide = d.Bool("steadySlide");
  t.body = LoadBody(doc["body"]);
  t.color = doc["look"].Color("ball");
  return t;
}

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
  const BotTuning t = LoadBotTuning();  // throws before anything exists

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
