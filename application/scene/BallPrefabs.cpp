#include "application/scene/BallPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/content/BallTuning.h"
#include "application/content/Content.h"
#include "application/entities/BallFly.h"
#include "application/entities/BallInfo.h"
#include "application/entities/BallShield.h"
#include "application/entities/BallTrail.h"
#include "application/entities/Character.h"
#include "application/entities/Element.h"
#include "application/entities/Plane.h"
#include "application/scene/Layers.h"
#include "application/scene/PrefabKit.h"
#include "application/scene/SoundPrefabs.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

namespace {

using Entities::Plane;

// The segment's box: 10 wide, 1 thick with its top at y 0, 5 long centred on the origin.
std::shared_ptr<Engine::Mesh> SegmentMesh() {
  auto mesh = Engine::Mesh::Box();
  for (glm::vec3& p : mesh->positions)
    p = glm::vec3(p.x * Plane::kWidth, p.y * Plane::kThickness - Plane::kThickness * 0.5f,
                  p.z * Plane::kLength);
  mesh->MarkChanged();
  return mesh;
}

// Appends a box of `size` centred at `at` in one colour to `mesh`.
void AppendBox(Engine::Mesh& mesh, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
  static const std::shared_ptr<Engine::Mesh> unit = Engine::Mesh::Box();
  const auto base = uint32_t(mesh.positions.size());
  for (size_t k = 0; k < unit->positions.size(); ++k) {
    mesh.positions.push_back(at + unit->positions[k] * size);
    mesh.normals.push_back(unit->normals[k]);
    mesh.uvs.push_back(k < unit->uvs.size() ? unit->uvs[k] : glm::vec2(0.0f));
    mesh.colors.push_back(color);
  }
  for (uint32_t i : unit->indices) mesh.indices.push_back(base + i);
}

// A gate over the finish line that shows from far down the road: two posts beside the road and
// a chequered banner across it.
void AddFinishGate(Engine::Mesh& mesh) {
  const glm::vec4 white(1.0f), black(0.05f, 0.05f, 0.05f, 1.0f);
  const float side = Plane::kWidth * 0.5f + 0.35f;
  constexpr float kHeight = 4.6f, kBanner = 1.0f, kSquare = 0.5f;
  for (float x : {-side, side})
    AppendBox(mesh, {x, kHeight * 0.5f, 0.0f}, {0.4f, kHeight, 0.4f}, white);
  const int columns = int(2.0f * side / kSquare);
  const float left = -columns * kSquare * 0.5f;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < int(kBanner / kSquare); ++j)
      AppendBox(mesh,
                {left + (float(i) + 0.5f) * kSquare, kHeight - (float(j) + 0.5f) * kSquare, 0.0f},
                {kSquare, kSquare, 0.25f}, (i + j) % 2 ? black : white);
}

// The finish segment's box, its top covered with a black and white chequer of 1-unit squares,
// under the finish gate.
std::shared_ptr<Engine::Mesh> FinishMesh() {
  auto mesh = SegmentMesh();
  mesh->colors.assign(mesh->positions.size(), glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
  const float y = 0.002f;  // just above the top face
  const int columns = int(Plane::kWidth), rows = int(Plane::kLength);
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const float x0 = -Plane::kWidth * 0.5f + float(i), z0 = -Plane::kLength * 0.5f + float(j);
      const glm::vec4 c = (i + j) % 2 ? glm::vec4(0.05f, 0.05f, 0.05f, 1.0f) : glm::vec4(1.0f);
      const auto base = uint32_t(mesh->positions.size());
      for (const glm::vec2 corner :
           {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
        mesh->positions.emplace_back(x0 + corner.x, y, z0 + corner.y);
        mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
        mesh->uvs.push_back(corner);
        mesh->colors.push_back(c);
      }
      // Wound so the face's normal points up.
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + k);
    }
  }
  AddFinishGate(*mesh);
  mesh->MarkChanged();
  return mesh;
}

Engine::Prefab SegmentPrefab(const std::string& name, Controller* controller,
                             std::shared_ptr<Engine::Mesh> mesh) {
  return {name, [name, controller, mesh](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject(name);
            o->SetTag("PLANE");
            o->SetLayer(Layers::kPlane);
            o->AddComponent<Engine::MeshRenderer>(mesh);
            auto* box = o->AddComponent<Engine::BoxCollider>(
                glm::vec3(Plane::kWidth, Plane::kThickness, Plane::kLength));
            box->center = glm::vec3(0.0f, -Plane::kThickness * 0.5f, 0.0f);
            box->smoothTop = true;  // no hop on the seams between segments
            AddElement<Plane>(o, controller);
            return o;
          }};
}

// A flat square element for the crash effects (it faces the camera; turned -90 about x it lies
// on the road as a ground mark).
Engine::Prefab EffectPrefab(const std::string& name, Controller* controller, glm::vec4 color,
                            float size) {
  auto mesh = Engine::Mesh::Quad();
  for (glm::vec3& p : mesh->positions) p *= size;
  mesh->MarkChanged();
  return {name, [name, controller, mesh, color](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject(name);
            auto* r = o->AddComponent<Engine::MeshRenderer>(mesh);
            r->material.color = color;
            AddElement<Entities::Element>(o, controller);
            return o;
          }};
}

// A chip of crash debris: a small lit box (the crash paints it in the ball's colour).
Engine::Prefab DebrisPrefab(const std::string& name, Controller* controller, glm::vec4 color,
                            float size) {
  auto mesh = Engine::Mesh::Box();
  for (glm::vec3& p : mesh->positions) p *= size;
  mesh->MarkChanged();
  return {name, [name, controller, mesh, color](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject(name);
            o->AddComponent<Engine::MeshRenderer>(mesh)->material.color = color;
            AddElement<Entities::Element>(o, controller);
            return o;
          }};
}

}  // namespace

Engine::Prefab PlaneSegmentPrefab(Controller& controller) {
  return SegmentPrefab("plane.current", &controller, SegmentMesh());
}

Engine::Prefab FinishSegmentPrefab(Controller& controller) {
  return SegmentPrefab("plane.finish", &controller, FinishMesh());
}

namespace {

// The pools of what follows a ball: its trail, its rank label, the flash and the debris of its end.
void BuildFollowerPools(Engine::Scene& scene, Controller& controller, const BallTuning& t) {
  Controller* c = &controller;
  Engine::GameObject* holder = scene.CreateObject("Ball Pools", controller.gameObject());
  const glm::vec4 trailColor = t.trailColor;
  const float trailTime = t.trailTime, trailWidth = t.trailWidth;
  controller.elements.ball.trail = AddPool(
      scene, holder, {"ball.trail", [c, trailColor, trailTime, trailWidth](Engine::Scene& s) {
                        Engine::GameObject* o = s.CreateObject("ball.trail");
                        auto* trail = o->AddComponent<Engine::TrailRenderer>();
                        trail->color = trailColor;
                        trail->time = trailTime;
                        trail->startWidth = trailWidth;
                        trail->endWidth = 0.0f;
                        AddElement<Entities::BallTrail>(o, c);
                        return o;
                      }});
  controller.elements.ball.info = AddPool(
      scene, holder,
      {"ball.info", [c, labelSize = t.labelSize, labelScreen = t.labelScreen](Engine::Scene& s) {
         Engine::GameObject* o = s.CreateObject("ball.info");
         auto* info = AddElement<Entities::BallInfo>(o, c);
         Engine::GameObject* label = s.CreateObject("Label", o);
         label->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
         auto* mesh = label->AddComponent<Engine::TextMesh>();
         mesh->characterSize = labelSize;
         mesh->screenHeight = labelScreen;
         mesh->outline = true;
         info->mesh = mesh;
         info->text = label->AddComponent<Corvel::Entities::Text>();
         info->text->autocreate = true;
         info->text->parameter = "^1";
         return o;
       }});
  controller.elements.ball.destroyDecoration1 =
      AddPool(scene, holder, EffectPrefab("ball.destroyDecoration1", c, t.flashColor, 1.0f));
  controller.elements.ball.destroyDecoration2 =
      AddPool(scene, holder, DebrisPrefab("ball.destroyDecoration2", c, t.debrisColor, 0.35f));
}

// The player's ball's sounds. They live outside the ball, so a crash sound plays on after the
// ball is switched off.
struct CharacterSounds {
  Engine::AudioSource *collision, *destroy, *boost, *fly;
};

CharacterSounds BuildCharacterSounds(Engine::Scene& scene) {
  Engine::GameObject* sounds = scene.CreateObject("Character Audio");
  return {AddGameSound(scene, sounds, "collision"), AddGameSound(scene, sounds, "destroy"),
          AddGameSound(scene, sounds, "boost"), AddGameSound(scene, sounds, "fly")};
}

// The sparks around a flying ball, on an object of their own that the ball places.
Entities::BallFly* BuildFlyEffect(Engine::Scene& scene, Controller* c, const BallTuning& t,
                                  Engine::AudioSource* sound) {
  Engine::GameObject* flyObject = scene.CreateObject("Ball Fly");
  auto* fly = AddElement<Entities::BallFly>(flyObject, c);
  fly->collision = sound;
  auto* sparks = flyObject->AddComponent<Engine::ParticleSystem>(64);
  sparks->looping = true;
  sparks->burstCount = 0;
  sparks->emissionRate = 30.0f;
  sparks->lifetime = 0.4f;
  sparks->speed = 2.0f;
  sparks->color = t.trailColor;
  sparks->Play(true);
  return fly;
}

// The bubble around a ball with shields in stock, on an object of its own that the ball places.
Entities::BallShield* BuildShieldEffect(Engine::Scene& scene, Controller* c, const BallTuning& t,
                                        Engine::AudioSource* sound) {
  Engine::GameObject* shieldObject = scene.CreateObject("Ball Shield");
  auto* shield = AddElement<Entities::BallShield>(shieldObject, c);
  shield->collision = sound;
  Engine::GameObject* bubble = scene.CreateObject("Bubble", shieldObject);
  auto mesh = Engine::Mesh::Sphere(24);
  for (glm::vec3& p : mesh->positions) p *= t.shieldSize;
  mesh->MarkChanged();
  bubble->AddComponent<Engine::MeshRenderer>(mesh)->material.color = t.shieldColor;
  shield->shield = bubble->AddComponent<Node>();
  shield->shield->autocreate = true;
  return shield;
}

// The golden burst of a gift, also placed by the ball.
Engine::ParticleSystem* BuildGiftBomb(Engine::Scene& scene) {
  Engine::GameObject* bombObject = scene.CreateObject("Gift Bomb");
  bombObject->AddComponent<Node>()->autocreate = true;
  auto* bomb = bombObject->AddComponent<Engine::ParticleSystem>(96);
  bomb->burstCount = 60;
  bomb->duration = 0.5f;
  bomb->lifetime = 0.8f;
  bomb->speed = 8.0f;
  bomb->randomness = 0.5f;
  bomb->color = glm::vec4(1.0f, 0.85f, 0.2f, 1.0f);
  return bomb;
}

// The player's ball: a rolling sphere in its own material (the store's selected skin goes on it
// each time it is created), with its speeds and sounds.
Entities::Character* BuildCharacter(Engine::Scene& scene, Controller* c, const BallTuning& t,
                                    const CharacterSounds& sounds) {
  Engine::GameObject* o = scene.CreateObject("Character");
  o->SetTag("CHARACTER");
  o->SetLayer(Layers::kBall);
  o->transform().SetLocalPosition({0.0f, 0.5f, 10.0f});
  AddRollingBody(o, t.body);
  o->AddComponent<Engine::SphereCollider>(0.5f);
  auto* renderer = o->AddComponent<Engine::MeshRenderer>(Engine::Mesh::Sphere(24));
  renderer->material.color = t.ballColor;
  auto* ball = AddElement<Entities::Character>(o, c);
  ball->minSpeed = t.minSpeed;
  ball->maxSpeed = t.maxSpeed;
  ball->increaseSpeed = t.increaseSpeed;
  ball->minBoost = t.minBoost;
  ball->maxBoost = t.maxBoost;
  ball->decreaseBoost = t.decreaseBoost;
  ball->pushSideways = t.pushSideways;
  ball->pushAlong = t.pushAlong;
  ball->maxFlySpeed = t.maxFlySpeed;
  ball->decreaseFly = t.decreaseFly;
  ball->speed = t.minSpeed;
  ball->audio.collision = sounds.collision;
  ball->audio.destroy = sounds.destroy;
  ball->audio.boost = sounds.boost;
  ball->audio.states.boost.pause = t.boostPause;
  return ball;
}

}  // namespace

void BuildBalls(Engine::Scene& scene, Controller& controller) {
  BuildBalls(scene, controller, LoadBallTuning());
}

void BuildBalls(Engine::Scene& scene, Controller& controller, const BallTuning& t) {
  BuildFollowerPools(scene, controller, t);
  const CharacterSounds sounds = BuildCharacterSounds(scene);
  Entities::BallFly* fly = BuildFlyEffect(scene, &controller, t, sounds.fly);
  Engine::ParticleSystem* bomb = BuildGiftBomb(scene);
  Entities::Character* ball = BuildCharacter(scene, &controller, t, sounds);
  ball->ballFly = fly;
  ball->ballShield = BuildShieldEffect(scene, &controller, t, sounds.boost);
  ball->psGiftBomb = bomb;
  controller.character = ball;
}

}  // namespace Corvel::Application::SceneData
