#pragma once
// A headless particle effect: bursts and steady emission of small coloured points simulated in
// world space, in a pool whose capacity is fixed when the system is made (emissions beyond it are
// dropped, nothing is allocated while it runs).
//
// Play() starts one cycle of `duration` seconds: `burstCount` particles leave at the start of the
// cycle and `emissionRate` particles per second during it; with `looping` the cycles repeat until
// Stop(). Particles are born at the object's world position, fly in a random direction at `speed`,
// fall with `gravity` x 9.81 and die after `lifetime` seconds. `randomness` (0..1) shrinks each
// particle's speed, size and lifetime by a random factor in [1 - randomness, 1].
//
// Randomness: every Play() draws one number from Engine::Random to seed the system's own stream,
// so effects are reproducible from the run's seed and cost the game's stream a single draw.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.0f;
    float age = 0.0f;
    float lifetime = 0.0f;
  };

  explicit ParticleSystem(size_t capacity = 128);
  std::string ClassName() const override { return "ParticleSystem"; }

  int burstCount = 10;
  float emissionRate = 0.0f;  // particles per second during a cycle
  float duration = 1.0f;      // seconds of one cycle
  bool looping = false;
  float lifetime = 1.0f;
  float speed = 5.0f;
  float size = 0.2f;
  glm::vec4 color{1.0f};
  float gravity = 0.0f;  // multiplier of the world's 9.81 downwards
  float randomness = 0.0f;

  // Starts (or restarts) emitting; with `withChildren` also every particle system below.
  void Play(bool withChildren = true);
  // Stops emitting; live particles fly on until they die.
  void Stop(bool withChildren = true);
  // Kills every live particle (emission, if any, continues).
  void Clear(bool withChildren = true);

  // Emitting, or live particles remain from the last Play().
  bool isPlaying() const { return emitting_ || alive_ > 0; }
  bool isEmitting() const { return emitting_; }
  size_t particleCount() const { return alive_; }
  size_t capacity() const { return pool_.size(); }
  std::span<const Particle> particles() const { return {pool_.data(), alive_}; }

  void Advance(float dt) override;
  // The time the last Advance moved the particles by (drawing between two frames goes back by a
  // share of it).
  float lastStep() const { return lastStep_; }
  // The box around the live particles, grown by half the largest size; empty without particles.
  Bounds bounds() const override;

 private:
  template <typename F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void Emit(int count, const glm::vec3& origin);
  float NextFloat();  // uniform in [0, 1)

  std::vector<Particle> pool_;
  size_t alive_ = 0;
  bool emitting_ = false;
  bool burstPending_ = false;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;  // fractional particles owed by the steady emission
  float lastStep_ = 0.0f;
  uint64_t rng_ = 0;
};

}  // namespace Engine
