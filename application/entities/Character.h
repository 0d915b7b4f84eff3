#pragma once
// The player's ball: a Ball steered sideways by touch (its lateral velocity is always 0), that can
// fly over everything for a while, passes through obstacle shapes while flying or during the
// invulnerability after a revive, and whose end drives the game: a crash leads to REVIVE (or to
// FINISH once three revives were used), crossing the track length leads to FINISH a second later.
// There is exactly one, never pooled; the generator creates it at the start of every run.
#include <string>

#include "application/entities/Ball.h"

namespace Engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
}  // namespace Engine

namespace Corvel::Application::Entities {

class BallFly;
class BallShield;

class Character : public Ball {
 public:
  // A fly lasts this long in units of flyTime (counted down one physics step per frame).
  static constexpr float kFlyTime = 10.0f;
  // The invulnerability after a revive.
  static constexpr float kReviveTime = 5.0f;
  // How long a spent shield lets the ball pass through obstacles.
  static constexpr float kShieldTime = 0.6f;

  std::string ClassName() const override { return "Character"; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnCollisionEnterWithPlane(const Collision& collision) override;
  void OnCollisionEnterWithBall(const Collision& collision, Ball* other) override;
  void OnCollisionEnterWithShape(const Collision& collision, Shape* shape) override;
  void OnTriggerEnterWithEvent(Collider* collider, Event* e) override;
  void CreateInfo() override {}
  void DestroyInfo() override {}
  void UpdateInfo(int32_t info) override;
  using Ball::UpdateInfo;
  void UpdateVelocity() override;
  void UpdateFly() override;

  virtual void DestroyFly();

  bool IsInFly() const { return flyTime > 0.0f; }
  void StarFly();
  void StopFly();
  // Puts `texture` on the ball's own material (an empty name keeps the current one).
  void ChangeMaterialSprite(const std::string& texture);
  void CreateCharacterTrail();
  void ResetCollider();
  void playBombPs();
  void ReviveWuDi();
  // The ball passes through obstacles: flying, invulnerable after a revive, or just saved by a
  // shield.
  bool IsProtected() const { return IsInFly() || wudiTime > 0.0f || shieldTime > 0.0f; }
  // Back at the start line for a new race: the starting speed, no boost, at rest. A ball that
  // crossed the last finish line was never destroyed, so its creation hook does not run again.
  void ToStartLine();
  // Turns a shape's collider, disabled while the protected ball passes, back on once it is clear.
  void RestoreWhenClear(Engine::Collider* box);

  // The fly height for a fly time left of t: up from 0.5 to 3.5 over the first 2 units, held,
  // down again over the last 2.
  static float FlyHeight(float t);

  BallFly* ballFly = nullptr;
  BallShield* ballShield = nullptr;
  Shape* lastShape = nullptr;
  Engine::ParticleSystem* psGiftBomb = nullptr;
  float wudiTime = 0.0f;
  float shieldTime = 0.0f;  // protection left from the shield spent last
  Engine::MeshRenderer* meshBall = nullptr;
  // A ball held in place in a race (wedged by pieces that do not break it) counts as a crash at
  // that spot once it has gained less than kStuckProgress along the track for this long; 0 turns
  // the guard off. Set from content/game.json's race.stuckSeconds.
  float stuckSeconds = 0.0f;
  static constexpr float kStuckProgress = 1.0f;

 private:
  // Sound and light vibration of a plane or ball contact, at most once per 0.3 s.
  void ContactFeedback();
  // The camera punch and, a second later, REVIVE or FINISH.
  void CrashOutcome();
  // The finish line was crossed.
  void ReachFinish();
  // Spends a shield on a crash that is about to happen; false when there is none to spend.
  bool SpendShield();
  // Shows the shield bubble around the ball while shields are in stock.
  void UpdateShield();
  // One physics step of the guard against a ball held in place.
  void GuardAgainstHold();

  float heldFor_ = 0.0f;   // seconds without progress
  float furthest_ = 0.0f;  // z the progress is measured from
  bool measuring_ = false;
};

}  // namespace Corvel::Application::Entities
