#pragma once
// A relative ("by") move: every update adds the change of its own progress since the last
// update to the value as it is now. Several of them on one value sum up, and whatever other code
// does to the value in between is kept.
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/TweenDriver.h"

namespace Engine {

class AdditiveDriver : public TweenDriver {
 public:
  AdditiveDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                 glm::vec3 change);

  void Begin() override;
  void Apply(double offset, float eased) override;

 private:
  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  glm::vec3 change_;
  double applied_ = 0.0;  // progress already added, in whole changes (double: endless spins)
};

}  // namespace Engine
