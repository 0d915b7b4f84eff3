#pragma once
// The movement model shared by the player's ball and the computer balls. A ball is a rolling
// rigid body whose forward speed is not left to the physics: each physics step of a running race
// it computes a target speed, speed + boost + flySpeed, and its subclass forces the body's forward
// velocity up to at least that (UpdateVelocity). The base speed rises towards maxSpeed, a boost
// from a pad decays to 0, and the fly speed decays to 0.
//
// The ball also owns its rank (and the label that shows it), the trail it drags on the ground, the
// rules for touching planes, trampolines, shapes and other balls, and the burst of debris, ground
// marks and sound of its destruction.
#include <cstdint>
#include <string>

#include "application/entities/Element.h"
#include "framework/audio/AudioState.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application::Entities {

class BallTrail;
class BallInfo;

class Ball : public Element {
 public:
  struct States {
    Corvel::AudioState boost;  // raises the pitch of quickly repeated boost sounds
  };
  struct Audio {
    Engine::AudioSource* boost = nullptr;      // the player's ball takes a boost
    Engine::AudioSource* collision = nullptr;  // the player's ball hits a plane or a ball
    Engine::AudioSource* destroy = nullptr;    // any ball is destroyed
    States states;
  };

  // Below this height a ball has fallen off the track.
  static constexpr float kFallenY = -10.0f;
  // A rank label shows only on balls at least this far ahead of the player's (world units).
  static constexpr float kLabelAhead = 0.5f;

  std::string ClassName() const override { return "Ball"; }

  // Node and element hooks.
  void OnCreate() override;
  void OnDestroy() override;
  void OnBecameHidden() override {}
  void OnBecameShown() override {}
  void Tick() override;
  void PhysicsTick() override;
  void OnActive() override;

  // Contact rules.
  void OnCollisionEnterWithPlane(const Collision& collision) override;
  void OnCollisionEnterWithBall(const Collision& collision, Ball* other) override;
  void OnCollisionEnterWithShape(const Collision& collision, Shape* shape) override;
  void OnCollisionEnterWithTrampoline(const Collision& collision, Trampoline* t) override;
  void OnCollisionExitWithPlane(const Collision& collision) override;
  void OnCollisionExitWithTrampoline(const Collision& collision, Trampoline* t) override;

  virtual void CreateTrail();
  virtual void DestroyTrail();
  virtual void ClearTrail();
  virtual void CreateInfo();
  virtual void DestroyInfo();
  virtual double GetSpeed();
  virtual double GetBoost();
  virtual double GetFlySpeed();
  // A fresh boost drawn from minBoost to maxBoost, replacing what is left of the last one.
  virtual void SetBoost();
  virtual int32_t GetRacePosition();
  // Fallen below y -10, or run ahead beyond the generator's look-ahead: destroyed.
  virtual void CheckPosition();
  // The race's new rank for this ball.
  virtual void UpdateInfo(int32_t info);
  virtual void UpdateRotation();
  // The trampoline down-force; subclasses force the forward velocity first.
  virtual void UpdateVelocity();
  virtual void UpdateTrail();
  // Keeps the rank label next to the ball.
  virtual void UpdateInfo();
  virtual void UpdateFly() {}
  virtual void UpdateMove() {}
  // Boost decay and base-speed rise over one physics step.
  virtual void UpdateSpeed();

  float getFlyTime() const { return flyTime; }

  Audio audio;
  float minSpeed = 0.0f;
  float maxSpeed = 0.0f;
  float minBoost = 0.0f;
  float maxBoost = 0.0f;
  float increaseSpeed = 0.0f;
  float decreaseBoost = 0.0f;
  // What this ball does to a slower ball it runs into: throws it at up to pushSideways across
  // and pushAlong along the track (units per second), away from itself.
  float pushSideways = 10.0f;
  float pushAlong = 60.0f;
  float maxFlySpeed = 0.0f;
  float decreaseFly = 0.0f;
  float flySpeed = 0.0f;
  float flyTime = 0.0f;
  BallTrail* trail = nullptr;
  BallInfo* info = nullptr;
  int32_t position = 0;
  // The label and rank last written, so an unchanged rank builds no text every frame.
  const BallInfo* labelled = nullptr;
  int32_t labelledRank = 0;
  double speed = 0.0;
  double boost = 0.0;
  bool plane = false;
  bool trampoline = false;
  bool collisionWithTrampoline = false;

 protected:
  // The destruction burst: flash, debris and, when the ball died on the track, ground marks.
  void PlayDestroyEffects();
  // The length of one physics step and of the current frame, in seconds.
  float StepTime() const;
  float FrameTime() const;
  bool InGame() const;
};

}  // namespace Corvel::Application::Entities
