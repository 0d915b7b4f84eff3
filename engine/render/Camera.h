#pragma once
// A camera on an object. It looks along the object's local +z with +y up; camera-space +x shows
// on the right of the screen. Screen points are pixels with the origin at the bottom left.
//
// ViewMatrix() maps world to camera space (x right, y up, z forward); ProjectionMatrix() maps
// camera space to OpenGL clip space (depth -1 at nearClip, +1 at farClip). Because z grows away
// from the viewer this pair is left-handed: a backend culling back faces must flip its front-face
// winding accordingly.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera : public Component {
 public:
  std::string ClassName() const override { return "Camera"; }

  float fieldOfView = 60.0f;  // vertical, degrees
  // A screen narrower than this aspect (width / height) widens the vertical angle, so the view
  // never takes in less across than `fieldOfView` does at this aspect. 0: no such floor.
  float minAspect = 0.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  float depth = 0.0f;  // cameras draw in increasing depth
  // A convex solid the eye comes this near to (beyond the near plane) fades out, so the camera
  // never sees one flat face fill the view as it passes through; one it is inside is not drawn.
  float solidFade = 0.0f;

  // The vertical angle in degrees drawn on a screen of `aspect` (see minAspect).
  float VerticalFieldOfView(float aspect) const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ViewProjection(glm::vec2 screenSize) const;

  // (pixel x, pixel y, distance ahead of the camera along its forward axis). A point behind the
  // camera has a negative z and mirrored x, y.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  // The ray from the near plane through the pixel.
  Ray ScreenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const;
  // The world point `distance` units ahead of the camera under the pixel.
  glm::vec3 ScreenToWorldPoint(glm::vec2 pixel, float distance, glm::vec2 screenSize) const;
  // Whether any part of the box may lie inside the view volume (between nearClip and farClip).
  // Conservative: a box near a corner of the frustum can be reported visible.
  bool CanSee(const Bounds& box, glm::vec2 screenSize) const;
  // The same test against a ready view-projection matrix.
  static bool InFrustum(const glm::mat4& viewProjection, const Bounds& box);

  // The same, with the size of the scene's screen.
  glm::vec2 screenSize() const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  Ray ScreenPointToRay(glm::vec2 pixel) const;
};

}  // namespace Engine
