#include "application/entities/Ball.h"

#include <algorithm>
#include <cmath>

#include "application/Controller.h"
#include "application/Eased.h"
#include "application/Environment.h"
#include "application/Places.h"
#include "application/entities/BallInfo.h"
#include "application/entities/BallTrail.h"
#include "application/entities/Character.h"
#include "application/entities/Shape.h"
#include "application/generators/Generator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Motion.h"
#include "framework/Pool.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Entities {

using namespace Corvel::Helpers;

namespace {

Node* Take(Pool* pool) { return pool ? pool->Create() : nullptr; }

}  // namespace

void Ball::OnCreate() {
  Element::OnCreate();
  boost = 0.0;
  trampoline = false;
  collisionWithTrampoline = false;
}

void Ball::OnActive() {
  trail = nullptr;  // a trail from an earlier life is dropped, not destroyed
  CreateInfo();
  CreateTrail();
}

void Ball::Tick() {
  Element::Tick();
  UpdateRotation();
  UpdateFly();
  UpdateInfo();
}

void Ball::PhysicsTick() {
  Element::PhysicsTick();
  // Outside a running race balls keep their velocities and speeds as they are.
  if (!InGame()) return;
  CheckPosition();
  UpdateVelocity();
  UpdateTrail();
  UpdateMove();
  UpdateSpeed();
}

bool Ball::InGame() const { return controller && controller->state == Controller::State::GAME; }

float Ball::StepTime() const {
  const Engine::Scene* scene = gameObject()->scene();
  return scene ? float(scene->time().fixedDeltaTime) : float(Engine::Time::kFixedStep);
}

float Ball::FrameTime() const {
  const Engine::Scene* scene = gameObject()->scene();
  return scene ? float(scene->time().deltaTime) : 0.0f;
}

// ---- speeds ----

double Ball::GetSpeed() { return speed + boost + double(flySpeed); }
double Ball::GetBoost() { return boost; }
double Ball::GetFlySpeed() { return flySpeed; }
void Ball::SetBoost() { boost = Corvel::Math::Random(minBoost, maxBoost); }
int32_t Ball::GetRacePosition() { return position; }

void Ball::UpdateSpeed() {
  const float dt = StepTime();
  // Both clamps in single precision, stored back into the double fields.
  boost = std::max(0.0f, float(boost) - decreaseBoost * dt);
  speed = std::min(float(speed) + increaseSpeed * dt, maxSpeed);
}

void Ball::UpdateVelocity() {
  Engine::Rigidbody* body = components.rigidBody;
  if (!body || !trampoline || body->velocity().y <= 0.0f) return;
  // A faster ball is pulled down harder in a jump, so it jumps shorter.
  body->AddForce(glm::vec3(0.0f, float(-10.0 * GetSpeed()), 0.0f));
}

void Ball::CheckPosition() {
  const glm::vec3 p = transform().position();
  if (p.y < kFallenY) {
    Destroy(true);
    return;
  }
  float cameraZ = 0.0f;
  if (!CameraZ(cameraZ) || !controller->generator) return;
  if (p.z > cameraZ + controller->generator->distance) Destroy(true);
}

void Ball::UpdateRotation() {
  // The spin follows the target speed, not an accumulated angle; the lean grows off-centre.
  SetRotation(this, GetSpeed() * 300.0, 0.0, GetPositionX(this) * -30.0);
}

// ---- trail and label ----

void Ball::CreateTrail() {
  if (trail || !controller) return;
  trail = dynamic_cast<BallTrail*>(Take(controller->elements.ball.trail));
  if (!trail) return;
  const glm::vec3 p = transform().position();
  SetPosition(trail, p.x, 0.0, p.z);
  ClearTrail();  // a reused trail must not streak from where it was last
}

void Ball::DestroyTrail() { trail = nullptr; }  // it stays where it is and fades on the spot

void Ball::ClearTrail() {
  if (trail) Node_Trail::ClearTrail(trail);
}

void Ball::UpdateTrail() {
  if (!trail) return;
  const glm::vec3 p = GetPosition(this);
  SetPosition(trail, p.x, 0.05, p.z + 0.75);
}

void Ball::CreateInfo() {
  if (!controller) return;
  info = dynamic_cast<BallInfo*>(Take(controller->elements.ball.info));
  labelled = nullptr;  // a label from the pool may show another ball's rank
  // Blank until this ball's own rank comes: the next ranking of a race, not the last race's.
  if (info && info->text) info->text->SetValue("");
  UpdateInfo();
}

void Ball::DestroyInfo() {
  if (info) info->Destroy(true);  // `info` keeps pointing at it until the next activation
}

void Ball::UpdateInfo(int32_t rank) {
  position = rank;
  if (!info || !info->text) return;
  if (labelled == info && labelledRank == rank) return;
  labelled = info;
  labelledRank = rank;
  info->text->SetOne(PlaceOf(rank).Whole());
}

void Ball::UpdateInfo() {
  if (!info) return;
  const glm::vec3 p = GetPosition(this);
  SetPosition(info, p.x, p.y - 0.5, p.z);
  // A ball nearer the camera than the player's would hold its label over the player's ball.
  if (info->mesh && controller && controller->character && controller->character != this) {
    const bool shown = p.z > GetPositionZ(controller->character) + kLabelAhead;
    info->mesh->color.a = shown ? 1.0f : 0.0f;
  }
}

// ---- contacts ----

void Ball::OnCollisionEnterWithPlane(const Collision&) {
  plane = true;
  trampoline = false;
  CreateTrail();  // a trail dropped during a jump is replaced on landing
}

void Ball::OnCollisionExitWithPlane(const Collision&) { plane = false; }

void Ball::OnCollisionEnterWithTrampoline(const Collision&, Trampoline*) {
  trampoline = true;
  collisionWithTrampoline = true;
  if (components.rigidBody)
    components.rigidBody->SetConstraints(Engine::kFreezePositionX | Engine::kFreezeRotation);
  DestroyTrail();
}

void Ball::OnCollisionExitWithTrampoline(const Collision&, Trampoline*) {
  collisionWithTrampoline = false;
  if (components.rigidBody) components.rigidBody->SetConstraints(Engine::kFreezeRotation);
}

void Ball::OnCollisionEnterWithBall(const Collision&, Ball* other) {
  if (!other) return;
  const glm::vec3 d = other->transform().position() - transform().position();
  // Equal speeds push nobody; each ball of the contact runs this with the other as argument.
  if (!(GetSpeed() > other->GetSpeed())) return;
  const float length = glm::length(d);
  if (!(length > 0.0f)) return;  // two centres in one point give no direction
  const glm::vec3 n = d / length;
  SetVelocity(other, n.x * pushSideways, 0.0, n.z * pushAlong);
}

void Ball::OnCollisionEnterWithShape(const Collision&, Shape* shape) {
  if (!shape) return;
  // Destroyed by any shape whose origin is not above the ball's centre.
  if (transform().position().y >= shape->transform().position().y) Destroy(true);
}

// ---- destruction ----

void Ball::OnDestroy() {
  Element::OnDestroy();
  DestroyTrail();
  DestroyInfo();
  // Balls removed behind the camera or far ahead leave no effect and make no sound.
  float cameraZ = 0.0f;
  if (!CameraZ(cameraZ)) return;
  const float z = transform().position().z;
  if (!(z > cameraZ && z < cameraZ + kBehindCamera)) return;
  PlayDestroyEffects();
  if (audio.destroy) Sound::Play(this, audio.destroy);
}

void Ball::PlayDestroyEffects() {
  const Controller::Elements::Ball& pools = controller->elements.ball;
  const glm::vec3 p = transform().position();
  const float s = Corvel::Math::Random(0.8f, 1.5f);

  // Flash: grows to twice its size while it fades out (a faint one with less motion).
  if (Node* flash = Take(pools.destroyDecoration1)) {
    SetPosition(flash, p);
    SetRotation(flash, 0.0, 0.0, 0.0);
    SetScale(flash, 0.0);
    SetFade(flash, Motion::Less() ? 0.3 : 1.0);
    flash->Sequence({Scale(flash, 0.3, 2.0)});
    flash->Sequence({Delay(flash, 0.1), Fade(flash, 0.2, 0.0),
                     Finish(flash, [flash] { flash->Destroy(true); })});
  }

  // Debris: twenty lit chips in the ball's own colour, thrown up and out, tumbling, shrinking and
  // fading away.
  const Engine::MeshRenderer* body = gameObject()->GetComponent<Engine::MeshRenderer>();
  const glm::vec4 colour = body ? body->material.color : glm::vec4(1.0f);
  const float t = Corvel::Math::Random(0.35f, 0.7f);
  for (int i = 0; i < 20; ++i) {
    Node* piece = Take(pools.destroyDecoration2);
    if (!piece) break;
    SetPosition(piece, p);
    SetRotation(piece, 0.0, 0.0, 0.0);
    SetScale(piece, Corvel::Math::Random(0.5f, 1.0f));
    // Debris and ground marks come from one pool, so every piece takes its colour anew.
    SetColor(piece, glm::vec4(glm::vec3(colour), 1.0f));
    const float a = Corvel::Math::Random(-1.0f, 1.0f);
    const float up = Corvel::Math::Random(0.5f, 1.0f);
    const float ahead = Corvel::Math::Random(-0.5f, 1.0f);
    piece->Sequence(
        {Eased(MoveBy(piece, t, a * 3.0, up * 2.5, ahead * 3.0), Engine::Ease::OutSine)});
    piece->Sequence({RotateBy(piece, t, a * 360.0, up * 540.0, ahead * 360.0)});
    piece->Sequence({Delay(piece, t * 0.4), Fade(piece, t * 0.6, 0.0)});
    piece->Sequence({Delay(piece, t * 0.3), Scale(piece, t * 0.7, 0.0),
                     Finish(piece, [piece] { piece->Destroy(true); })});
  }

  // Ground marks only when the ball died on the road. They stay until the pools are cleared
  // (or, being elements, until they fall behind the camera).
  if (!plane) return;
  auto mark = [&](float scale) -> Node* {
    Node* m = Take(pools.destroyDecoration2);
    if (!m) return nullptr;
    // A scorch on the road: the ball's colour darkened, half see-through, flat on the road.
    SetColor(m, glm::vec4(glm::vec3(colour) * 0.3f, 0.55f));
    SetPosition(m, p.x, 0.03, p.z);
    SetRotation(m, -90.0, 0.0, 0.0);
    SetScale(m, scale, scale, 0.05);
    return m;
  };
  mark(2.0f * s);
  for (const float divisor : {1.0f, 1.5f}) {
    for (int i = 0; i < 5; ++i) {
      Node* m = mark(s);
      if (!m) return;
      const float time = Corvel::Math::Random(0.25f, 0.5f);
      const float a = Corvel::Math::Random(-1.0f, 1.0f);
      const float b = Corvel::Math::Random(-1.0f, 1.0f);
      m->Sequence(
          {Eased(MoveBy(m, time, s * a / divisor, 0.0, s * b / divisor), Engine::Ease::OutSine)});
    }
  }
}

}  // namespace Corvel::Application::Entities
