#include "application/entities/Character.h"

#include <algorithm>
#include <cmath>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Eased.h"
#include "application/Environment.h"
#include "application/Race.h"
#include "application/entities/BallFly.h"
#include "application/entities/BallShield.h"
#include "application/entities/Event.h"
#include "application/entities/Shape.h"
#include "application/screens/Game.h"
#include "application/screens/Store.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "framework/Helpers.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "framework/post/Grayscale.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsEvents.h"

namespace Corvel::Application::Entities {

using namespace Corvel::Helpers;

namespace {

// Whether a ball of `radius` centred at `p` (world) reaches into `box` (touching is not enough),
// measured in the box's own frame (a scaled object shrinks the ball's reach by its scale).
bool Reaches(const Engine::Collider* collider, const glm::vec3& p, float radius) {
  const auto* box = dynamic_cast<const Engine::BoxCollider*>(collider);
  if (!box || !box->gameObject()) return false;
  const Engine::Transform& t = box->gameObject()->transform();
  const glm::vec3 local = t.InverseTransformPoint(p) - box->center;
  const glm::vec3 scale = glm::max(glm::abs(t.lossyScale()), glm::vec3(1e-6f));
  const glm::vec3 reach = box->size * 0.5f + glm::vec3(radius) / scale;
  return glm::all(glm::lessThan(glm::abs(local), reach));
}

// The box collider that blocks the ball: the one it touched when that is a box, else the
// shape's first box.
Engine::Collider* BlockingBox(const Element::Collision& c, Shape* shape) {
  if (c.other && c.other->shape() == Engine::Collider::Shape::Box &&
      c.other->gameObject() == shape->gameObject())
    return c.other;
  return shape->gameObject()->GetComponent<Engine::BoxCollider>();
}

}  // namespace

float Character::FlyHeight(float t) {
  if (t > 8.0f) return std::max(0.5f, (10.0f - t) * 1.5f + 0.5f);
  if (t > 2.0f) return 3.5f;
  return std::max(0.5f, t * 1.5f + 0.5f);
}

void Character::OnCreate() {
  Ball::OnCreate();
  meshBall = gameObject()->GetComponent<Engine::MeshRenderer>();
  if (psGiftBomb) psGiftBomb->Stop();
  lastShape = nullptr;
  if (ballFly) ballFly->Destroy(true);
  flySpeed = 0.0f;
  speed = minSpeed;
  measuring_ = false;
  // flyTime and wudiTime are left alone: a fly ends through StopFly, the invulnerability runs
  // out by itself.
  // The ball wears the skin selected in the store; with none it keeps its material's texture.
  if (controller && controller->screens.store)
    if (const auto* skin = controller->screens.store->GetReferenceByState(
            Screens::Store::Reference::State::SELECTED))
      ChangeMaterialSprite(skin->body);
}

void Character::OnDestroy() {
  lastShape = nullptr;
  if (psGiftBomb) psGiftBomb->Stop();
  StopFly();
  Ball::OnDestroy();
  DestroyFly();
  shieldTime = 0.0f;
  if (ballShield) ballShield->Destroy(true);
  CrashOutcome();
  if (controller && controller->environment && controller->environment->audio.music)
    Music::Stop(controller->environment->audio.music);
  Vibration::Vibrate(Vibration::Style::HEAVY);
}

void Character::CrashOutcome() {
  if (!controller) return;
  Controller* c = controller;
  if (Node* camera = c->cameras.main) {
    const glm::vec3 p = GetPosition(camera);
    camera->Sequence({Eased(Move(camera, 0.1, p.x, p.y, p.z + 5.0), Engine::Ease::InOutSine),
                      Delay(camera, 0.8),
                      Eased(Move(camera, 0.8, p.x, p.y, p.z - 5.0), Engine::Ease::InOutSine)});
    // The first crash of a run fades the picture to grey; a revived run's crash does not.
    if (c->counter && c->counter->reset)
      if (auto* grey = camera->gameObject()->GetComponent<Corvel::Post::Grayscale>())
        grey->Animate(1.0, 1.0);
  }
  c->Sequence({Delay(c, 1.0), Finish(c, [c] {
                 // A ball that rolls on past the finish line and breaks there has finished its
                 // race: the results (or the store opened from them) stay.
                 if (c->state != Controller::State::GAME) return;
                 const bool revive = c->counter && c->counter->reviveTime < 3;
                 c->ChangeState(revive ? Controller::State::REVIVE : Controller::State::FINISH, 0);
                 Platform::AdsManager::Instance().ReportEvent(
                     Platform::AnalyticsEvents::GameOver(revive));
               })});
}

// ---- contacts ----

void Character::OnCollisionEnterWithPlane(const Collision& collision) {
  Ball::OnCollisionEnterWithPlane(collision);
  ContactFeedback();
}

void Character::OnCollisionEnterWithBall(const Collision& collision, Ball* other) {
  Ball::OnCollisionEnterWithBall(collision, other);
  ContactFeedback();
}

void Character::ContactFeedback() {
  if (!InGame() || GetTween("collision.plane")) return;
  if (audio.collision) Sound::Play(this, audio.collision);
  Vibration::Vibrate(Vibration::Style::LIGHT);
  // The named sequence is a 0.3 s lock against repeated sounds and vibrations.
  Sequence({Delay(this, 0.3), Scale(this, 0.0, 1.0), Name(this, "collision.plane")});
}

void Character::OnCollisionEnterWithShape(const Collision& collision, Shape* shape) {
  if (!shape) return;
  if (IsProtected() || (InGame() && SpendShield())) {
    // Protected: pass through the shape, whose collider comes back 0.1 s later.
    Engine::Collider* box = BlockingBox(collision, shape);
    if (!box) return;
    box->SetEnabled(false);
    lastShape = shape;
    RestoreWhenClear(box);
    return;
  }
  Ball::OnCollisionEnterWithShape(collision, shape);
}

void Character::OnTriggerEnterWithEvent(Collider*, Event* e) {
  if (!e || !controller || !controller->cameras.main) return;
  float y = 0.0f;
  if (e->type == Event::Type::SCENARIO_5_START) {
    y = -1.2f;  // the camera drops while the ball runs through this stretch
  } else if (e->type != Event::Type::SCENARIO_5_FINISH) {
    return;
  }
  Engine::GameObject* rigObject = controller->cameras.main->gameObject()->parent();
  Node* rig = rigObject ? rigObject->GetComponent<Node>() : nullptr;
  if (!rig) return;
  rig->StopTweens();
  rig->Sequence({Move(rig, 0.5, 0.0, y, 0.0)});
  rig->Sequence({Rotate(rig, 0.5, 0.0, 0.0, 0.0)});
}

// ---- race ----

void Character::UpdateInfo(int32_t rank) {
  if (controller && controller->screens.game)
    controller->screens.game->UpdateRacePosition(rank != position);
  Ball::UpdateInfo(rank);
}

void Character::UpdateVelocity() {
  Engine::Rigidbody* body = components.rigidBody;
  const bool finished = controller && controller->race &&
                        transform().position().z >= float(controller->race->GetTrackDistance());
  if (finished) {
    ReachFinish();
  } else if (body) {
    const glm::vec3 v = body->velocity();
    body->SetVelocity(glm::vec3(0.0f, v.y, std::max(double(v.z), GetSpeed())));
  }
  Ball::UpdateVelocity();
  if (!finished) GuardAgainstHold();
}

void Character::GuardAgainstHold() {
  if (stuckSeconds <= 0.0f || !states.create) return;
  const float z = transform().position().z;
  if (!measuring_ || z >= furthest_ + kStuckProgress) {
    measuring_ = true;
    furthest_ = z;
    heldFor_ = 0.0f;
    return;
  }
  heldFor_ += StepTime();
  if (heldFor_ >= stuckSeconds) {
    measuring_ = false;
    Destroy(true);
  }
}

void Character::ReachFinish() {
  Controller* c = controller;
  // The place is taken at the line: rankings come only once a second during the race, and none
  // come between here and the results.
  if (c->race) c->race->UpdatePositions();
  // Directly, without a state handler: from here on no ball's physics step does anything.
  c->state = Controller::State::NONE;
  StopFly();
  c->Sequence({Delay(c, 1.0), Finish(c, [c] { c->ChangeState(Controller::State::FINISH, 0); })});
  if (c->environment && c->environment->audio.music) {
    Engine::AudioSource* music = c->environment->audio.music;
    Tweens().To([] { return 1.0f; }, [music](float v) { music->volume = v; }, 0.0f, 1.0f);
  }
}

// ---- fly and invulnerability ----

void Character::StarFly() {
  flySpeed = maxFlySpeed;
  flyTime = kFlyTime;
  if (ballFly) ballFly->Create(true);
  if (components.rigidBody) components.rigidBody->SetConstraints(Engine::kFreezePositionY);
  UpdateFly();
  if (ballFly && ballFly->collision) Sound::Play(this, ballFly->collision);
}

void Character::StopFly() {
  flySpeed = 0.0f;
  flyTime = 0.0f;
  if (ballFly) ballFly->Destroy(true);
  if (components.rigidBody) components.rigidBody->SetConstraints(Engine::kFreezeNone);
  if (controller && controller->screens.game) controller->screens.game->StopFly();
}

void Character::DestroyFly() {
  flySpeed = 0.0f;
  if (ballFly) ballFly->Destroy(true);
}

void Character::UpdateFly() {
  UpdateShield();
  if (flyTime > 0.0f) {
    // Counted in physics steps, so a fly lasts the same number of frames at any frame rate.
    flyTime -= StepTime();
    flySpeed = std::max(0.0f, flySpeed - decreaseFly * FrameTime());
    SetPositionY(this, FlyHeight(flyTime));
    if (ballFly) SetPosition(ballFly, GetPosition(this));
    if (flyTime <= 0.0f) StopFly();
  }
  if (wudiTime > 0.0f) {
    wudiTime -= StepTime();
    const float tenths = wudiTime * 10.0f;
    if (meshBall) meshBall->SetEnabled(tenths - std::floor(tenths) > 0.5f);
    if (wudiTime <= 0.0f && meshBall) meshBall->SetEnabled(true);
  }
}

// The shape's collider comes back 0.1 s after the ball passed into it, or later while the ball
// is still inside: a collider restored around the ball would hold it there, wedged, for good
// (the contact began while protected, so it never counts as a crash).
void Character::RestoreWhenClear(Engine::Collider* box) {
  Sequence({Delay(this, 0.1), Finish(this, [this, box] {
              const auto* sphere = gameObject()->GetComponent<Engine::SphereCollider>();
              const glm::vec3 scale = glm::abs(transform().lossyScale());
              const float radius =
                  (sphere ? sphere->radius : 0.5f) * std::max({scale.x, scale.y, scale.z});
              if (states.create && Reaches(box, GetPosition(this), radius))
                RestoreWhenClear(box);
              else
                box->SetEnabled(true);
            })});
}

void Character::ReviveWuDi() { wudiTime = kReviveTime; }

bool Character::SpendShield() {
  Counter* counter = controller ? controller->counter : nullptr;
  if (!counter || !counter->CanUseShield()) return false;
  counter->UseShield();
  shieldTime = kShieldTime;
  if (ballShield) {
    if (ballShield->collision) Sound::Play(this, ballShield->collision);
    if (Node* bubble = ballShield->shield) {
      // A flash: the bubble swells and settles back.
      bubble->StopTweens();
      SetScale(bubble, 1.0);
      bubble->Sequence(
          {Scale(bubble, kShieldTime * 0.3, 1.8), Scale(bubble, kShieldTime * 0.7, 1.0)});
    }
  }
  Vibration::Vibrate(Vibration::Style::HEAVY);
  return true;
}

void Character::UpdateShield() {
  if (shieldTime > 0.0f) shieldTime = std::max(0.0f, shieldTime - StepTime());
  if (!ballShield) return;
  const Counter* counter = controller ? controller->counter : nullptr;
  // Shown while the ball rolls with a shield in stock, and while a spent one still protects it.
  const bool wanted = states.create && ((counter && counter->CanUseShield()) || shieldTime > 0.0f);
  if (wanted && !ballShield->states.create) ballShield->Create(true);
  if (!wanted && ballShield->states.create) ballShield->Destroy(true);
  if (wanted) SetPosition(ballShield, GetPosition(this));
}

void Character::ToStartLine() {
  shieldTime = 0.0f;
  speed = minSpeed;
  boost = 0.0;
  if (IsInFly()) StopFly();
  flySpeed = 0.0f;
  if (Engine::Rigidbody* body = components.rigidBody) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

// ---- looks ----

void Character::ChangeMaterialSprite(const std::string& texture) {
  if (texture.empty()) return;
  auto* renderer = meshBall ? meshBall : gameObject()->GetComponent<Engine::MeshRenderer>();
  if (renderer) renderer->material.texture = texture;
}

void Character::CreateCharacterTrail() {
  trail = nullptr;
  CreateTrail();
}

void Character::ResetCollider() {
  if (lastShape)
    if (auto* box = lastShape->gameObject()->GetComponent<Engine::BoxCollider>())
      box->SetEnabled(true);
  lastShape = nullptr;
}

void Character::playBombPs() {
  if (!psGiftBomb) return;
  Node* node = psGiftBomb->gameObject()->GetComponent<Node>();
  const glm::vec3 p = GetPosition(this);
  if (node) {
    SetPosition(node, p.x, 3.0, p.z + 5.0);
    node->Sequence({Move(node, 0.5, p.x, 3.0, p.z + 50.0)});
  }
  psGiftBomb->Play(true);
}

}  // namespace Corvel::Application::Entities
