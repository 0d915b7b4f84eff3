#pragma once
// Shakes a position around the value read at the start. The path is a chain of straight segments
// through random points around the start and back to it: about vibrato x duration segments (at
// least 2). Each point's direction turns about the z axis by 180 +- randomness degrees from the
// previous one and tilts out of the xy plane by at most randomness / 2 degrees; its distance is
// the strength, shrinking linearly towards the end when the shake fades. The last point is the
// start itself, so a finished shake leaves the value exactly where it began. All draws come from
// Engine::Random, when the shake begins.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/tween/TweenDriver.h"

namespace Engine {

class ShakeDriver : public TweenDriver {
 public:
  ShakeDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float duration,
              float strength, int vibrato, float randomness, bool fade);

  // Number of segments of a shake with these settings.
  static int SegmentCount(float duration, int vibrato);

  void Begin() override;
  void Apply(double offset, float eased) override;

  // The points the path runs through, as offsets from the start (first and last are zero).
  const std::vector<glm::vec3>& Points() const { return points_; }

 private:
  std::function<glm::vec3()> get_;
  std::function<void(glm::vec3)> set_;
  float duration_;
  float strength_;
  int vibrato_;
  float randomness_;
  bool fade_;
  glm::vec3 start_{0.0f};
  std::vector<glm::vec3> points_;
};

}  // namespace Engine
