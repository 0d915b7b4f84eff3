/*
 * Blends world placements between two game frames for drawing. Remember copies world matrices into
 * before_, keyed by transform address. After the game frame, Show compares them with the current
 * matrices and fills shown_ only where a blend applies. Of reads shown_ and otherwise falls back
 * to the live transform, so a missing entry means drawn as it stands.
 */
#include "engine/app/FrameBlend.h"

#include <algorithm>

#include "engine/core/MathsGlm.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

bool Shown(const Component* c) {
  return c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy();
}

// A world matrix as position, rotation and scale (the columns' lengths).
struct Parts {
  glm::vec3 position, scale;
  glm::quat rotation;
};

Parts Split(const glm::mat4& m) {
  Parts p;
  p.position = glm::vec3(m[3]);
  glm::mat3 r(m);
  for (int i = 0; i < 3; ++i) {
    p.scale[i] = glm::length(r[i]);
    // A column of length zero is left undivided, as dividing by it would put NaN into the
    // rotation.
    if (p.scale[i] > 0.0f) r[i] /= p.scale[i];
  }
  p.rotation = glm::normalize(glm::quat_cast(r));
  return p;
}

template <typename F>
void ForEachShown(Scene& scene, F&& f) {
  RenderSystem* render = RenderSystem::Of(scene);
  if (!render) return;
  for (const Renderer* r : render->renderers())
    if (Shown(r)) f(r->transform());
  for (const Camera* c : render->cameras())
    if (Shown(c)) f(c->transform());
}

}  // namespace

void FrameBlend::Remember(Scene& scene) {
  before_.clear();
  ForEachShown(scene, [&](const Transform& t) { before_[&t] = t.localToWorld(); });
}

void FrameBlend::Show(Scene& scene, double alpha) {
  shown_.clear();
  const float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
  alpha_ = a;
  ForEachShown(scene, [&](const Transform& t) {
    auto it = before_.find(&t);
    if (it == before_.end()) return;
    const glm::mat4& now = t.localToWorld();
    if (it->second == now) return;
    // A mirrored placement has no rotation to turn through: it is drawn where it is.
    if (glm::determinant(glm::mat3(now)) <= 0.0f || glm::determinant(glm::mat3(it->second)) <= 0.0f)
      return;
    const Parts from = Split(it->second), to = Split(now);
    // With kJump at 5, a move of exactly 5 units is still blended and one of 6 is not.
    if (glm::length(to.position - from.position) > kJump) return;
    Pose p;
    p.position = glm::mix(from.position, to.position, a);
    p.rotation = Maths::Slerp(from.rotation, to.rotation, a);
    // Rotation and scale are blended apart because mixing the matrices directly would shrink a
    // turning object midway. The matrix is then rebuilt as translation * rotation * scale, so each
    // rotation column takes its own axis's scale. At a = 0.25, a move from x = 0 to x = 4 is drawn
    // at x = 1.
    const glm::vec3 scale = glm::mix(from.scale, to.scale, a);
    p.matrix = glm::mat4_cast(p.rotation);
    for (int i = 0; i < 3; ++i) p.matrix[i] *= scale[i];
    p.matrix[3] = glm::vec4(p.position, 1.0f);
    shown_[&t] = p;
  });
}

FrameBlend::Pose FrameBlend::Of(const Transform& t) const {
  if (auto it = shown_.find(&t); it != shown_.end()) return it->second;
  Pose p;
  p.matrix = t.localToWorld();
  p.position = glm::vec3(p.matrix[3]);
  p.rotation = t.rotation();
  return p;
}

}  // namespace Engine
