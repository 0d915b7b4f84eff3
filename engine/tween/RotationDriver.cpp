#include "engine/tween/RotationDriver.h"

#include <cmath>
#include <utility>

namespace Engine {
namespace {

float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

RotationDriver::RotationDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                               glm::vec3 endEuler)
    : get_(std::move(get)), set_(std::move(set)), target_(endEuler) {}

glm::vec3 RotationDriver::ShortestChange(glm::vec3 from, glm::vec3 to) {
  glm::vec3 d = to - from;
  return {WrapDegrees(d.x), WrapDegrees(d.y), WrapDegrees(d.z)};
}

void RotationDriver::Begin() {
  start_ = get_ ? get_() : target_;
  change_ = ShortestChange(start_, target_);
}

void RotationDriver::Apply(double offset, float eased) {
  if (!set_) return;
  if (offset == 0.0 && eased == 1.0f) {
    // The end of a plain turn reads back as the angles that were asked for, not as an equal
    // angle 360 degrees away.
    set_(target_);
    return;
  }
  glm::vec3 from = start_ + change_ * static_cast<float>(offset);
  set_(glm::mix(from, from + change_, eased));
}

}  // namespace Engine
