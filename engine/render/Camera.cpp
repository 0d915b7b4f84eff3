/*
 * Turns the placement of the owning object and the lens settings into view and projection
 * matrices, and carries points between world and screen. Projecting a point, casting a ray through
 * a pixel and the box test all build on the same two matrices, so a change to either moves them
 * all together. Nothing is cached: each call reads the transform and the fields afresh.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathsGlm.h"
#include "engine/render/Frustum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {
float Aspect(glm::vec2 screen) { return screen.y > 0.0f ? screen.x / screen.y : 1.0f; }
}  // namespace

glm::mat4 Camera::ViewMatrix() const {
  const GameObject* o = gameObject();
  if (!o) return glm::mat4(1.0f);
  const Transform& t = o->transform();
  glm::mat4 m = glm::mat4_cast(t.rotation());
  m[3] = glm::vec4(t.position(), 1.0f);
  return glm::inverse(m);  // the camera's scale never distorts the view
}

float Camera::VerticalFieldOfView(float aspect) const {
  // Written as negated comparisons so that a NaN aspect also gets the plain angle.
  if (!(aspect > 0.0f) || !(aspect < minAspect)) return fieldOfView;
  // Width in view goes with tan(half angle) * aspect, so the tangent grows by minAspect / aspect
  // to hold it. With 60 degrees, minAspect 1 and aspect 0.5, the tangent goes from 0.577 to 1.155,
  // an angle of about 98 degrees.
  const float half = Maths::Tan(glm::radians(fieldOfView) * 0.5f) * minAspect / aspect;
  return glm::degrees(2.0f * Maths::Atan(half));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float nearZ = std::max(nearClip, 1e-4f);
  const float farZ = std::max(farClip, nearZ + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize;
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearZ, farZ);
  }
  // Kept short of 180 degrees, where the tangent runs off to infinity.
  const float fov = glm::radians(glm::clamp(VerticalFieldOfView(aspect), 1e-3f, 179.0f));
  return Maths::PerspectiveLH(fov, aspect, nearZ, farZ);
}

glm::mat4 Camera::ViewProjection(glm::vec2 screenSize) const {
  return ProjectionMatrix(Aspect(screenSize)) * ViewMatrix();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  const glm::mat4 view = ViewMatrix();
  const glm::vec4 clip = (ProjectionMatrix(Aspect(screenSize)) * view) * glm::vec4(world, 1.0f);
  const float depthAhead = (view * glm::vec4(world, 1.0f)).z;
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, depthAhead};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const {
  const glm::mat4 inv = glm::inverse(ViewProjection(screenSize));
  const glm::vec2 ndc(screenSize.x > 0 ? pixel.x / screenSize.x * 2.0f - 1.0f : 0.0f,
                      screenSize.y > 0 ? pixel.y / screenSize.y * 2.0f - 1.0f : 0.0f);
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
  // Undoes the perspective divide; both points need w of 1 before their difference is a direction.
  nearP /= nearP.w;
  farP /= farP.w;
  return Ray{glm::vec3(nearP), glm::normalize(glm::vec3(farP - nearP))};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 pixel, float distance, glm::vec2 screenSize) const {
  const Ray r = ScreenPointToRay(pixel, screenSize);
  const GameObject* o = gameObject();
  const glm::vec3 fwd = o ? o->transform().forward() : glm::vec3(0, 0, 1);
  const glm::vec3 camPos = o ? o->transform().position() : glm::vec3(0.0f);
  // Walk the ray until it is `distance` ahead of the camera along the forward axis.
  const float along = glm::dot(r.direction, fwd);
  const float start = glm::dot(r.origin - camPos, fwd);
  // A ray off the centre gains less than one unit of depth per unit walked. With start 0.3, along
  // 0.8 and distance 10 it walks 9.7 / 0.8 = 12.125.
  return along != 0.0f ? r.GetPoint((distance - start) / along) : r.origin;
}

bool Camera::CanSee(const Bounds& box, glm::vec2 screenSize) const {
  return InFrustum(ViewProjection(screenSize), box);
}

bool Camera::InFrustum(const glm::mat4& vp, const Bounds& box) {
  return Frustum(vp).Intersects(box);
}

glm::vec2 Camera::screenSize() const {
  const GameObject* o = gameObject();
  const Scene* s = o ? o->scene() : nullptr;
  // Without a scene, a one-pixel square keeps the aspect at 1.
  if (!s) return {1.0f, 1.0f};
  return {static_cast<float>(s->screenWidth), static_cast<float>(s->screenHeight)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return WorldToScreenPoint(world, screenSize());
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
  return ScreenPointToRay(pixel, screenSize());
}

}  // namespace Engine
