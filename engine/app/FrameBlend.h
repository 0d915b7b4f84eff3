#pragma once
// Drawing between two game frames. The game runs at its own fixed rate; a display faster than
// that would show each game frame twice or more, so a drawn frame shows the world part of the way
// from the frame before the last to the last one (StepClock::alpha() of the way): motion stays
// smooth at 120 or 144 Hz, one game frame behind. Only drawing reads the blended poses: nothing
// of the game sees them, so the game runs the same whether it is drawn or not.
//
// A driver calls Remember just before the last game frame it runs for a drawn frame, then Show
// with the clock's alpha before drawing; the renderer asks Pose for every renderer and camera.
// What was not on screen before that frame (a pooled object just placed) and what jumped further
// than kJump in one frame (a camera swung back on a revive) is drawn where it is, not slid there.
// Trails and particles follow the same share of the way (alpha): a trail's newest end sits at
// its object's blended place, and particles are drawn back along their flight.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

namespace Engine {

class Scene;
class Transform;

class FrameBlend {
 public:
  // World units: a move longer than this in one game frame is a jump, not motion.
  static constexpr float kJump = 5.0f;

  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 matrix{1.0f};
  };

  // Keeps where every renderer and camera on an active object stands now (the older of the two
  // frames a drawn frame blends).
  void Remember(Scene& scene);
  // Blends, for drawing, `alpha` (0 to 1) of the way from the remembered poses to the current.
  void Show(Scene& scene, double alpha);
  // The pose `t` is drawn at: blended when it moved since Remember, else its own.
  Pose Of(const Transform& t) const;
  // The share of the way from the older frame to the newer the last Show drew (1: the newer).
  float alpha() const { return alpha_; }

 private:
  std::unordered_map<const Transform*, glm::mat4> before_;
  std::unordered_map<const Transform*, Pose> shown_;
  float alpha_ = 1.0f;
};

}  // namespace Engine
