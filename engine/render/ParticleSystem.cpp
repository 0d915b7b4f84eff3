/*
 * Simulates a particle effect in a fixed pool whose first alive_ entries are the live particles.
 * Play() only seeds the stream and raises flags; the particles themselves are born in Advance(),
 * which emits first and then ages and moves everything alive, newborns included. Stop() ends
 * emission and Clear() empties the pool, independently of each other.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {
constexpr float kGravity = 9.81f;

// Takes an object's own systems before those of its children, which also fixes the order in which
// Play() draws their seeds.
void Collect(GameObject* o, std::vector<ParticleSystem*>& out) {
  o->GetComponents(out);
  for (GameObject* c : o->children()) Collect(c, out);
}
}  // namespace

ParticleSystem::ParticleSystem(size_t capacity) : pool_(std::max<size_t>(capacity, 1)) {}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  GameObject* o = gameObject();
  if (!withChildren || !o) {
    f(*this);
    return;
  }
  // Play/Stop/Clear come a few times a race (a crash's burst); the list keeps its room between
  // calls. Nothing below calls back in with children.
  static std::vector<ParticleSystem*> all;
  all.clear();
  Collect(o, all);
  for (ParticleSystem* p : all) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // The shift makes room for the set low bit, so the draw's own lowest bit still counts.
    // Particles alive from an earlier Play() are kept.
    p.rng_ = (static_cast<uint64_t>(Random::Next()) << 1) | 1u;
    p.emitting_ = true;
    p.burstPending_ = true;
    p.cycleTime_ = 0.0f;
    p.rateCarry_ = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    p.emitting_ = false;
    p.burstPending_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.alive_ = 0; });
}

float ParticleSystem::NextFloat() {
  // splitmix64 step: small, fast and fully defined here.
  uint64_t z = (rng_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result cannot
  // round up to 1.
  return static_cast<float>(z >> 40) / 16777216.0f;
}

// Each particle takes five numbers from the stream, even with zero randomness; those dropped by a
// full pool take none.
void ParticleSystem::Emit(int count, const glm::vec3& origin) {
  const float r = std::clamp(randomness, 0.0f, 1.0f);
  for (int i = 0; i < count && alive_ < pool_.size(); ++i) {
    // A uniform direction on the sphere.
    const float z = 2.0f * NextFloat() - 1.0f;
    const float a = 2.0f * glm::pi<float>() * NextFloat();
    // Equal steps in z cover equal areas of a sphere, so directions do not crowd at the poles. The
    // max keeps rounding from giving sqrt a negative value.
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 dir(s * Maths::Cos(a), z, s * Maths::Sin(a));
    Particle& p = pool_[alive_++];
    p.position = origin;
    p.velocity = dir * speed * (1.0f - r * NextFloat());
    p.size = size * (1.0f - r * NextFloat());
    p.lifetime = lifetime * (1.0f - r * NextFloat());
    p.color = color;
    p.age = 0.0f;
  }
}

void ParticleSystem::Advance(float dt) {
  dt = std::max(dt, 0.0f);
  lastStep_ = dt;
  const GameObject* o = gameObject();
  const glm::vec3 origin = o ? o->transform().position() : glm::vec3(0.0f);
  if (emitting_) {
    if (burstPending_) {
      burstPending_ = false;
      Emit(burstCount, origin);
    }
    // The floor keeps a zero duration from making steps of no length, which would never use up the
    // frame.
    const float cycle = std::max(duration, 1e-4f);
    float remaining = dt;
    // Splits the frame at cycle ends. With duration 1, cycleTime_ 0.75 and dt 0.5, it steps 0.25,
    // wraps with a new burst if looping, then steps the other 0.25.
    while (emitting_ && remaining > 0.0f) {
      const float step = std::min(remaining, cycle - cycleTime_);
      rateCarry_ += emissionRate * step;
      // At 10 per second a step of 0.25 owes 2.5 particles: 2 leave now and 0.5 is carried over.
      const int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      Emit(n, origin);
      cycleTime_ += step;
      remaining -= step;
      if (cycleTime_ >= cycle) {
        cycleTime_ = 0.0f;
        if (looping) {
          Emit(burstCount, origin);
        } else {
          emitting_ = false;
        }
      }
    }
  }
  const glm::vec3 fall(0.0f, -kGravity * gravity * dt, 0.0f);
  for (size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = pool_[--alive_];  // swap-remove keeps the live ones packed
      // The index stays put because the particle just moved into this slot has not been stepped
      // yet.
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * dt;
    ++i;
  }
}

Bounds ParticleSystem::bounds() const {
  Bounds b;
  float largest = 0.0f;
  for (size_t i = 0; i < alive_; ++i) {
    b.Encapsulate(pool_[i].position);
    largest = std::max(largest, pool_[i].size);
  }
  b.Expand(0.5f * largest);
  return b;
}

}  // namespace Engine
