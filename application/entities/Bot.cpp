#include "application/entities/Bot.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "application/Controller.h"
#include "application/Eased.h"
#include "application/Race.h"
#include "application/entities/Character.h"
#include "application/entities/Figure.h"
#include "application/entities/Shape.h"
#include "application/generators/Plane.h"
#include "application/scene/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "framework/Helpers.h"
#include "framework/Math.h"

namespace Corvel::Application::Entities {

using namespace Corvel::Helpers;

namespace {

// Lanes are probed from 1.55 beside the obstacle outwards, every 0.1.
constexpr float kFirstLane = 1.55f;
constexpr float kLaneStep = 0.1f;
// The bot aims to arrive this far before the obstacle.
constexpr float kArriveBefore = 1.5f;
// How much a failed decision shortens the vision.
constexpr float kShorten = 5.0f;
// How the slides and drifts move the bot across (the tween's curve, which the path tests follow).
constexpr Engine::Ease kSlideEase = Engine::Ease::OutQuad;
// A drift whose way is not clear is tried this many times, each half as far.
constexpr int kDriftTries = 3;
// A ball rolling on the road has its centre this high, give or take kGround.
constexpr float kRestY = 0.5f;
constexpr float kGround = 0.05f;
// A bot removed closer than this ahead of the camera is out of the race.
constexpr float kOutOfRace = 90.0f;

// The z of an obstacle shape's front face: where its box begins along the road (its origin when
// it has no box). A long shape reaches well before its origin, and a bot has to be past it there.
float FrontZ(const Corvel::Node* shape, float z) {
  const auto* box = shape ? shape->gameObject()->GetComponent<Engine::BoxCollider>() : nullptr;
  if (!box) return z;
  const Engine::Transform& t = shape->gameObject()->transform();
  const glm::vec3 half = box->size * t.lossyScale() * 0.5f;
  const glm::mat3 r = glm::mat3_cast(t.rotation());
  // The box's reach along z whichever way it is turned; its centre may sit off the origin.
  const float reach = std::fabs(r[0].z) * std::fabs(half.x) +
                      std::fabs(r[1].z) * std::fabs(half.y) + std::fabs(r[2].z) * std::fabs(half.z);
  const float centre = (t.rotation() * (box->center * t.lossyScale())).z;
  return std::min(z, z + centre - reach);
}

}  // namespace

float Bot::WorldZ() const { return transform().position().z; }

// ---- life ----

void Bot::OnCreate() {
  Ball::OnCreate();
  // Room for every lane a decision can find, so deciding never grows the lists mid-race.
  constexpr auto kMostLanes = static_cast<size_t>(2.0f * kRoad / kLaneStep) + 2;
  lanes_.reserve(kMostLanes);
  within_.reserve(kMostLanes);
  clear_.reserve(kMostLanes);
  LE.reserve(kMostLanes);
  // And for the shapes one look ahead finds (a busy stretch holds a few dozen).
  constexpr size_t kMostShapes = 256;
  shapes_.reserve(kMostShapes);
  found_.reserve(kMostShapes);
  minSpeed = Corvel::Math::Random(minSpeedMin, minSpeedMax);
  maxSpeed = Corvel::Math::Random(maxSpeedMin, maxSpeedMax);
  increaseSpeed = Corvel::Math::Random(increaseSpeedMin, increaseSpeedMax);
  ownPace = Corvel::Math::Random(-pace.spread, pace.spread);
  wait = false;
  speed = minSpeed;
  if (InGame() && controller->character) {
    Wait(controller->character);
  }
  const float r = Corvel::Math::Random(0.0f, 1.0f);
  const float g = Corvel::Math::Random(0.0f, 1.0f);
  const float b = Corvel::Math::Random(0.0f, 1.0f);
  SetVertexColor(glm::vec4(r, g, b, 1.0f));
  if (controller && controller->race) controller->race->OnBallCreate();
}

void Bot::OnDestroy() {
  Ball::OnDestroy();
  if (!controller || !controller->race) return;
  float cameraZ = 0.0f;
  CameraZ(cameraZ);
  // Removed near or behind the camera: out of the race. Far ahead: handed back for a replacement.
  const bool out = WorldZ() - cameraZ < kOutOfRace;
  controller->race->OnBallDestroy(out);
  // A crash ahead of the player (not a fall behind the camera) leaves a gap in the field ahead
  // that a replacement fills, while there is race enough left to meet it. The crashed bot is out
  // of the race all the same; the replacement joins it when it is laid.
  const Character* player = controller->character;
  if (out && field.replaceCrashed && player && player->states.create && WorldZ() > cameraZ) {
    const float playerZ = player->transform().position().z;
    const float finish = float(controller->race->GetTrackDistance());
    if (WorldZ() > playerZ && playerZ < finish - field.finalStretch)
      controller->race->replacements += 1;
  }
}

// ---- vision ----

void Bot::AlignVision() {
  if (!vision) return;
  // The ball rolls and leans; the box keeps the world's axes by itself, so it only has to stay
  // at the ball's centre.
  Engine::Transform& t = vision->gameObject()->transform();
  if (t.localPosition() != glm::vec3(0.0f)) t.SetLocalPosition(glm::vec3(0.0f));
}

void Bot::OnVisionEnable() {
  if (!vision || vision->enabled()) return;
  vision->SetEnabled(true);
  vision->size.z = std::clamp(visionRestart, 0.0f, kMaxVision);
  vision->center = glm::vec3(0.0f, 0.0f, vision->size.z * 0.5f);
}

void Bot::OnVisionDisable() {
  if (vision && vision->enabled()) vision->SetEnabled(false);
}

float Bot::GetVisionSize() { return vision ? vision->size.z : 0.0f; }

void Bot::SetVisionSize(float size) {
  if (!vision) return;
  const float length = std::clamp(vision->size.z + size, 0.0f, kMaxVision);
  vision->size.z = length;
  vision->center = glm::vec3(0.0f, 0.0f, length * 0.5f);
}

void Bot::Tick() {
  Ball::Tick();
  AlignVision();
  if (!InGame() || GetTween("move")) return;
  if (collisionWithTrampoline) {
    OnVisionDisable();
  } else {
    OnVisionEnable();
  }
  if (vision && vision->enabled()) {
    // A fast bot looks further ahead.
    const float growth = visionGrowth * FrameTime() * float(speed);
    SetVisionSize(std::isfinite(growth) ? growth : 0.0f);
  }
}

void Bot::PhysicsTick() {
  Ball::PhysicsTick();
  AlignVision();
  // Outside a race the ball model leaves the body alone; in the revive offer the field waits.
  if (!controller) return;
  const Controller::State state = controller->state;
  if (state == Controller::State::REVIVE && Holding()) {
    Hold();
  } else if (state != Controller::State::GAME) {
    Engine::Rigidbody* body = components.rigidBody;
    if (!body) return;
    glm::vec3 v = body->velocity();
    // No revive (turned down, or none left): the field rolls on past the results as it would have.
    if (held_) v.z = float(std::max(double(v.z), GetSpeed()));
    held_ = false;
    // A push's sideways slide wears off after the race too, so no bot rolls off the road then.
    v.x = Gripped(v.x);
    body->SetVelocity(v);
    // Past the finish the field coasts on while the camera stays: a bot that rolls beyond the
    // road laid ahead of the camera is taken off, rather than fall off the road's end.
    float cameraZ = 0.0f;
    if ((state == Controller::State::NONE || state == Controller::State::FINISH ||
         state == Controller::State::STORE) &&
        CameraZ(cameraZ) && WorldZ() > cameraZ + float(Generators::Plane::kLookAhead))
      Destroy(true);
  }
}

float Bot::Gripped(float side) const {
  const float grip = field.sideGrip * StepTime();
  return side > 0.0f ? std::max(0.0f, side - grip) : std::min(0.0f, side + grip);
}

// ---- waiting through a revive ----

bool Bot::Holding() const {
  if (!(revive.stopTime > 0.0f) || !controller || !controller->character) return false;
  if (controller->state == Controller::State::REVIVE) return true;
  // In the race while the ball is broken: the second after its crash, and after the offer until
  // the ball is there again (the camera's way back).
  const Character* player = controller->character;
  return InGame() && !(player->states.create && player->gameObject()->activeInHierarchy());
}

void Bot::Hold() {
  StopTween("move.custom");
  Engine::Rigidbody* body = components.rigidBody;
  if (!body) return;
  const glm::vec3 v = body->velocity();
  if (!held_) brake_ = std::max(0.0f, v.z) / revive.stopTime;
  held_ = true;
  // A bot in the air (off a ramp, over a gap) flies on and brakes once it is down on the road.
  const bool grounded = !trampoline && std::fabs(transform().position().y - kRestY) < kGround &&
                        std::fabs(v.y) < kGround * 10.0f;
  if (!grounded) return;
  const float slower = std::max(0.0f, v.z - brake_ * StepTime());
  body->SetVelocity(glm::vec3(0.0f, std::min(v.y, 0.0f), slower));
}

void Bot::Release(Character* player) {
  held_ = false;
  const float ahead = WorldZ() - player->transform().position().z;
  if (!(ahead > 0.0f && ahead <= revive.reach)) return;
  Wait(player);
  // Slow enough that the player comes within waking distance in `closeIn` seconds.
  if (revive.closeIn > 0.0f) {
    const double closing = double(std::max(0.0f, ahead - field.wakeDistance) / revive.closeIn);
    speed = std::max(double(revive.slowest), std::min(speed, player->GetSpeed() - closing));
  }
}

void Bot::Wait(Character* player) {
  speed =
      Corvel::Math::Random(double(field.laidSpeedMin), player->GetSpeed() - field.laidBelowPlayer);
  boost = 0.0;
  wait = true;
}

void Bot::OnCollisionEnterWithBall(const Collision& collision, Ball* other) {
  if (InGame()) Ball::OnCollisionEnterWithBall(collision, other);
}

// ---- seeing and dodging ----

void Bot::OnTriggerEnterWithShape(Collider* collider, Shape* shape) {
  if (!collider || !collider->isTrigger || !shape) return;
  const glm::vec3 s = shape->transform().position();
  const float z = WorldZ();
  // Measured to the shape's front face, so a long shape is seen before the bot runs into it.
  const float front = FrontZ(shape, s.z);
  if (!(z < front - kArriveBefore)) return;
  if (!(GetVisionSize() >= (front - z) - 1.0f)) return;
  UpdateLogic(s.x, s.y, s.z, shape);
}

void Bot::GatherShapes(float x) {
  shapes_.clear();
  Engine::Scene* scene = gameObject()->scene();
  Engine::PhysicsWorld* world = scene ? scene->GetSystem<Engine::PhysicsWorld>() : nullptr;
  if (!world) return;
  // The lanes run across the road and, for an obstacle beside it, from beside the obstacle to
  // the road; a probe box reaches 0.5 to each side of its lane. The margin keeps a shape that
  // touches a probe box inside the slice whatever the rounding.
  constexpr float kMargin = 0.05f;
  const float lo = std::min(-kRoad, x + kFirstLane) - 0.5f - kMargin;
  const float hi = std::max(kRoad, x - kFirstLane) + 0.5f + kMargin;
  const glm::vec3 p = transform().position();
  const float length = ProbeLength();
  const glm::vec3 center((lo + hi) * 0.5f, p.y - 0.5f, p.z + length * 0.5f - 0.5f);
  const glm::vec3 half((hi - lo) * 0.5f, 1.0f + kMargin, length * 0.5f + 0.5f + kMargin);
  world->OverlapBox(center, half, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Layers::Mask(Layers::kShape),
                    shapes_);
}

float Bot::ProbeLength() { return GetVisionSize() + dodge.probeBeyond; }

bool Bot::Probe(float xs, float obstacleZ, bool& nearer) {
  nearer = false;
  Engine::Scene* scene = gameObject()->scene();
  Engine::PhysicsWorld* world = scene ? scene->GetSystem<Engine::PhysicsWorld>() : nullptr;
  if (!world) return true;
  const glm::vec3 p = transform().position();
  const float length = ProbeLength();
  const glm::vec3 center(xs, p.y - 0.5f, p.z + length * 0.5f - 0.5f);
  const glm::vec3 half(0.5f, 1.0f, length * 0.5f + 0.5f);
  world->OverlapBoxAmong(shapes_, center, half, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), found_);
  for (Engine::Collider* c : found_)
    if (c->gameObject()->transform().position().z < obstacleZ) nearer = true;
  return found_.empty();
}

bool Bot::SlideClear(float x0, float z0, float x1, float z1) {
  if (!(dodge.pathHalfWidth > 0.0f) || !(dodge.pathStep > 0.0f)) return true;
  Engine::Scene* scene = gameObject()->scene();
  Engine::PhysicsWorld* world = scene ? scene->GetSystem<Engine::PhysicsWorld>() : nullptr;
  if (!world) return true;
  const float y = transform().position().y;
  const float along = std::max(0.0f, z1 - z0);
  const int steps = std::max(1, int(std::ceil(along / dodge.pathStep)));
  const glm::vec3 half(dodge.pathHalfWidth, 1.0f, std::max(dodge.pathHalfWidth, dodge.pathStep));
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    // The slide is eased: most of the way across is done early, while the bot is still near.
    const float across = Engine::Evaluate(kSlideEase, t, 1.0f, Engine::kDefaultEaseAmplitude, 0.0f);
    const glm::vec3 center(x0 + (x1 - x0) * across, y - 0.5f, z0 + along * t);
    world->OverlapBoxAmong(shapes_, center, half, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), found_);
    if (!found_.empty()) return false;
  }
  return true;
}

void Bot::UpdateLogic(float x, float /*y*/, float z, Node* node) {
  std::vector<float>& lanes = lanes_;
  lanes.clear();
  const glm::vec3 p = transform().position();
  deltaX = x - p.x;
  deltaZ = FrontZ(node, z) - p.z - kArriveBefore;
  deltaZtime = deltaZ * (1.0f / ForwardSpeed());
  X1 = p.x;
  lastPX = x;
  lastPZ = z;

  // Outwards from the obstacle on each side; a shape nearer than the obstacle ends that side.
  GatherShapes(x);
  bool leftFree = false, rightFree = false, nearer = false;
  for (float xs = x - kFirstLane; xs >= -kRoad; xs -= kLaneStep) {
    if (Probe(xs, z, nearer)) {
      lanes.push_back(xs);
      leftFree = true;
    } else if (nearer) {
      break;
    }
  }
  for (float xs = x + kFirstLane; xs <= kRoad; xs += kLaneStep) {
    if (Probe(xs, z, nearer)) {
      lanes.push_back(xs);
      rightFree = true;
    } else if (nearer) {
      break;
    }
  }

  if (lanes.empty()) {
    // Both scans ended at a nearer shape: any lane clear all along the vision, on either side
    // (a way out of a wall may lie behind a smaller block nearer the bot).
    for (float xs = -kRoad; xs <= kRoad; xs += kLaneStep)
      if (Probe(xs, z, nearer)) {
        lanes.push_back(xs);
        (xs < x ? leftFree : rightFree) = true;
      }
  }
  // Nowhere to go: look shorter, so the obstacle enters the box again on a later frame.
  auto lookAgainLater = [this] {
    if (!vision) return;
    vision->size.z -= kShorten;
    vision->center = glm::vec3(0.0f, 0.0f, vision->size.z * 0.5f);
  };
  if (lanes.empty()) {
    lookAgainLater();
    return;
  }
  LE = lanes;
  if (vision) EYE = vision->size;

  Engine::GameObject* parent = node ? node->gameObject()->parent() : nullptr;
  Figure* f = parent ? parent->GetComponent<Figure>() : nullptr;
  const bool moving = f && f->GetTween("animation");
  const bool dir = f && f->animationDirection;
  const float span = moving ? 10.0f : 2.0f;

  // The lanes from lo to hi (all of them when none lies there); of those the ones the bot can
  // slide to unhindered, else any free lane it can slide to, else the first choice as it is.
  const float slideEnd = p.z + deltaZ;
  bool hindered = false;
  auto pick = [&, &within = within_, &clear = clear_](float lo, float hi) {
    within.clear();
    for (float v : lanes)
      if (v >= lo && v <= hi) within.push_back(v);
    if (within.empty()) within = lanes;
    clear.clear();
    for (float v : within)
      if (SlideClear(p.x, p.z, v, slideEnd)) clear.push_back(v);
    if (clear.empty())
      for (float v : lanes)
        if (SlideClear(p.x, p.z, v, slideEnd)) clear.push_back(v);
    hindered = clear.empty();
    const std::vector<float>& from = hindered ? within : clear;
    return from[size_t(Corvel::Math::Random(0, int32_t(from.size()) - 1))];
  };
  if ((!moving && rightFree && deltaX < 0.0f) || (moving && rightFree && !dir)) {
    float h = 10.0f;
    for (float v : lanes)
      if (v > x) h = std::min(h, v);
    X2 = pick(h, h + span);
  } else if ((moving && leftFree && dir) || (!moving && leftFree && deltaX > 0.0f)) {
    float l = -10.0f;
    for (float v : lanes)
      if (v < x) l = std::max(l, v);
    X2 = pick(l - span, l);
  } else {
    X2 = pick(-10.0f, 10.0f);
  }

  if (GetTween("move")) return;  // a dodge is under way; the new lane waits for no one
  // Every slide would meet a shape on the way (one nearer than the obstacle): while the
  // obstacle is still far, keep on course and decide again nearer, past what is in the way.
  // Too near to decide again: when its own way is clear past the obstacle after all (the shape
  // only grazed the vision), it keeps its course rather than slide into something.
  if (hindered &&
      (deltaZ > dodge.decideAgainBeyond || (dodge.keepClearCourse && Probe(p.x, z, nearer)))) {
    lookAgainLater();
    return;
  }
  StopTween("move.custom");
  float time = (moving ? deltaZtime * 0.5f : deltaZtime) * dodge.slideShare;
  if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
  Sequence({Eased(MoveBy(this, time, X2 - X1, 0.0, 0.0), kSlideEase),
            Finish(this, [this] { OnDodgeEnd(); }), Name(this, "move")});
  OnVisionDisable();
}

void Bot::OnDodgeEnd() {
  OnVisionEnable();
  const glm::vec3 p = transform().position();
  float r = Corvel::Math::Random(-kRoad - std::min(0.0f, p.x), kRoad - std::max(0.0f, p.x));
  if (dodge.driftLookout) {
    // The drift goes sideways, where the vision does not look: it is shortened until its way is
    // clear of shapes, or left out.
    const float v = float(GetSpeed());
    bool clear = DriftClear(p, r, v);
    for (int i = 0; i < kDriftTries && !clear; ++i) {
      r *= 0.5f;
      clear = DriftClear(p, r, v);
    }
    if (!clear) return;
  }
  Sequence({Delay(this, 0.2), Eased(MoveBy(this, std::fabs(r), r, 0.0, 0.0), kSlideEase),
            Name(this, "move.custom")});
}

bool Bot::DriftClear(const glm::vec3& p, float r, float v) {
  constexpr float kDelay = 0.2f;
  const float z0 = p.z + v * kDelay;
  const float z1 = z0 + v * std::fabs(r);
  Engine::Scene* scene = gameObject()->scene();
  Engine::PhysicsWorld* world = scene ? scene->GetSystem<Engine::PhysicsWorld>() : nullptr;
  if (!world) return true;
  // The shapes beside and ahead of the way, then the way itself.
  const float lo = std::min(p.x, p.x + r) - dodge.pathHalfWidth - 0.5f;
  const float hi = std::max(p.x, p.x + r) + dodge.pathHalfWidth + 0.5f;
  const glm::vec3 center((lo + hi) * 0.5f, p.y - 0.5f, (p.z + z1) * 0.5f);
  const glm::vec3 half((hi - lo) * 0.5f, 1.0f, (z1 - p.z) * 0.5f + 1.0f);
  world->OverlapBox(center, half, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Layers::Mask(Layers::kShape),
                    shapes_);
  if (shapes_.empty()) return true;
  return SlideClear(p.x, z0, p.x + r, z1);
}

// ---- speed ----

void Bot::UpdateSpeed() {
  Character* player = controller ? controller->character : nullptr;
  if (Holding()) return;  // the speed it will race at again stays as it was
  // A slide is timed for the speed it was decided at: a bot speeding up meanwhile would reach
  // the obstacle before it is across.
  if (dodge.steadySlide && GetTween("move")) return;
  if (!wait) {
    if (!KeepPace(player)) Ball::UpdateSpeed();
    return;
  }
  if (!player || !controller->race) return;
  const float z = WorldZ();
  const float playerZ = player->transform().position().z;
  if (!(z < float(controller->race->GetTrackDistance()) - field.finalStretch &&
        z < playerZ + field.wakeDistance))
    return;
  if (player->GetSpeed() <= double(maxSpeed)) {
    if (z < playerZ + field.catchDistance) {
      wait = false;
      increaseSpeed = field.catchIncrease;
    }
  } else {
    wait = false;  // the player is faster than this bot can ever be
  }
}

bool Bot::KeepPace(const Character* player) {
  if (!(pace.reach > 0.0f) || !player || !player->states.create) return false;
  const float behind = player->transform().position().z - WorldZ();
  if (std::fabs(behind) > pace.reach) return false;
  const float dt = StepTime();
  boost = std::max(0.0f, float(boost) - decreaseBoost * dt);  // a boost wears off as ever
  const float pull = std::clamp(behind * pace.pull, -pace.pullMax, pace.pullMax);
  const float target = float(player->speed) + ownPace + pull;
  const float step = pace.rate * dt;
  speed = std::max(0.0f, float(speed) + std::clamp(target - float(speed), -step, step));
  return true;
}

void Bot::UpdateVelocity() {
  if (Holding()) {
    Hold();
    return;
  }
  // The first step with the ball back, before the forward velocity is raised to the speed.
  if (held_ && controller && controller->character) Release(controller->character);
  Engine::Rigidbody* body = components.rigidBody;
  if (body && controller && controller->race &&
      WorldZ() < float(controller->race->GetTrackDistance())) {
    const glm::vec3 v = body->velocity();
    // The lateral velocity stays, less the grip: a push from a faster ball throws the bot
    // sideways for a moment.
    // Faster than its speed (pushed on, or reined in near the player), it slows to it at
    // `field.settle`; never slower.
    const float settled = v.z - field.settle * StepTime();
    const double along = std::max(double(field.settle > 0.0f ? settled : v.z), GetSpeed());
    body->SetVelocity(glm::vec3(Gripped(v.x), v.y, float(along)));
  }
  Ball::UpdateVelocity();
}

float Bot::ForwardSpeed() {
  const Engine::Rigidbody* body = components.rigidBody;
  // With the slide kept steady it is timed by how fast the bot really rolls on.
  if (dodge.steadySlide && body) return std::max(body->velocity().z, float(GetSpeed()));
  return float(GetSpeed());
}

}  // namespace Corvel::Application::Entities
