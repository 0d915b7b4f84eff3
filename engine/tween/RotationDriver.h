#pragma once
// Turns Euler angles (degrees) to a target the shortest way: each axis moves by its change
// wrapped into [-180, 180], so no axis turns more than half a turn.
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/TweenDriver.h"

namespace Engine {

class RotationDriver : public TweenDriver {
 public:
  RotationDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                 glm::vec3 endEuler);

  // The change from `from` to `to` per axis, wrapped into [-180, 180].
  static glm::vec3 ShortestChange(glm::vec3 from, glm::vec3 to);

  void Begin() override;
  void Apply(double offset, float eased) override;

 private:
  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  glm::vec3 target_;
  glm::vec3 start_{0.0f};
  glm::vec3 change_{0.0f};
};

}  // namespace Engine
