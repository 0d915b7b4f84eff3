/*
 * Turns absolute tween progress into increments: Apply subtracts what it has already added, then
 * reads, shifts and writes back the value.
 */
#include "engine/tween/AdditiveDriver.h"

#include <utility>

namespace Engine {

AdditiveDriver::AdditiveDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                               glm::vec3 change)
    : get_(std::move(get)), set_(std::move(set)), change_(change) {}

void AdditiveDriver::Begin() { applied_ = 0.0; }

void AdditiveDriver::Apply(double offset, float eased) {
  double progress = offset + static_cast<double>(eased);
  // With a change of 10, progress 0.25 then 0.75 adds 2.5, then 5.
  double step = progress - applied_;
  applied_ = progress;
  if (step == 0.0 || !get_ || !set_) return;
  set_(get_() + change_ * static_cast<float>(step));
}

}  // namespace Engine
