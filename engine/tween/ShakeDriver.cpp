/*
 * Turns a shake into a fixed list of random offsets and plays it back. Begin must run first: it
 * reads the start value and draws every point. Apply then only interpolates between them, so the
 * same progress gives the same position in either direction.
 */
#include "engine/tween/ShakeDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"

namespace Engine {

ShakeDriver::ShakeDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                         float duration, float strength, int vibrato, float randomness, bool fade)
    : get_(std::move(get)),
      set_(std::move(set)),
      duration_(duration),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fade_(fade) {}

int ShakeDriver::SegmentCount(float duration, int vibrato) {
  // Multiplied as double so a huge vibrato cannot overflow an int; 10 x 0.5 s gives 5 segments.
  double n = static_cast<double>(std::max(vibrato, 0)) * std::max(duration, 0.0f);
  // Far more segments than frames would only be noise; the cap keeps memory bounded.
  return static_cast<int>(std::clamp(n, 2.0, 100000.0));
}

void ShakeDriver::Begin() {
  start_ = get_ ? get_() : glm::vec3(0.0f);
  const int segments = SegmentCount(duration_, vibrato_);
  points_.assign(static_cast<size_t>(segments) + 1, glm::vec3(0.0f));
  float azimuth = Random::Range(0.0f, 360.0f);
  for (int i = 1; i < segments; ++i) {
    if (i > 1) azimuth += 180.0f + Random::Range(-randomness_, randomness_);
    float tilt = Random::Range(-randomness_, randomness_) * 0.5f;
    float size = strength_;
    // With 5 segments the inner points get 4/5, 3/5, 2/5 and 1/5 of the strength.
    if (fade_) size *= static_cast<float>(segments - i) / static_cast<float>(segments);
    float a = glm::radians(azimuth);
    float t = glm::radians(tilt);
    points_[static_cast<size_t>(i)] =
        size *
        glm::vec3(Maths::Cos(a) * Maths::Cos(t), Maths::Sin(a) * Maths::Cos(t), Maths::Sin(t));
  }
}

void ShakeDriver::Apply(double /*offset*/, float eased) {
  if (!set_ || points_.size() < 2) return;
  const float segments = static_cast<float>(points_.size() - 1);
  float along = std::clamp(eased, 0.0f, 1.0f) * segments;
  // At full progress index + 1 would run past the last point.
  if (along >= segments) {
    set_(start_);
    return;
  }
  // With 5 segments, progress 0.5 gives along 2.5: halfway between points 2 and 3.
  auto index = static_cast<size_t>(along);
  float f = along - static_cast<float>(index);
  set_(start_ + glm::mix(points_[index], points_[index + 1], f));
}

}  // namespace Engine
