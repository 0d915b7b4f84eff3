/*
 * Builds the triangles of interface images, trails and particles as plain vertex lists without
 * indices. Each function appends to the end of `out` and leaves what is there, so several shapes
 * can share one list. A partly filled image becomes either a smaller quad or a fan around the
 * centre, with texture coordinates taken from the place in the whole rectangle, so the picture is
 * cut and not squeezed. Trails are turned towards the eye, and particles are spanned by the two
 * axes the caller gives.
 */
#include "engine/gl/Geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/scene/GameObject.h"

namespace Engine::Gl {
namespace {

// Texture coordinates follow from where `p` lies in the rectangle: with min.x 10 and width 40, x =
// 20 is a quarter of the way from uvMin to uvMax. An axis of zero size takes the middle, which
// avoids a division by zero.
Vertex At(const Rect& rect, glm::vec2 p, const glm::vec4& color, glm::vec2 uvMin, glm::vec2 uvMax) {
  Vertex v;
  v.position = {p, 0.0f};
  v.color = color;
  glm::vec2 f{0.5f};
  if (rect.size.x != 0.0f) f.x = (p.x - rect.min.x) / rect.size.x;
  if (rect.size.y != 0.0f) f.y = (p.y - rect.min.y) / rect.size.y;
  v.uv = uvMin + (uvMax - uvMin) * f;
  return v;
}

void Triangle(std::vector<Vertex>& out, const Rect& rect, const glm::vec4& color, glm::vec2 a,
              glm::vec2 b, glm::vec2 c) {
  out.push_back(At(rect, a, color, {0, 0}, {1, 1}));
  out.push_back(At(rect, b, color, {0, 0}, {1, 1}));
  out.push_back(At(rect, c, color, {0, 0}, {1, 1}));
}

// Where the ray from the rectangle's centre at `degrees` (counter-clockwise from +x) leaves it.
glm::vec2 EdgePoint(const Rect& rect, float degrees) {
  const float a = glm::radians(degrees);
  const glm::vec2 d{std::cos(a), std::sin(a)};
  const glm::vec2 half = rect.size * 0.5f;
  // The nearer side ends the ray. For half sizes 50 and 20 at 45 degrees the limits are 70.7 and
  // 28.3, so it leaves 20 right of and 20 above the centre. Sine and cosine are never both near
  // zero, so at least one limit applies.
  float t = std::numeric_limits<float>::max();
  if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
  return rect.center() + d * t;
}

void AppendRadial(std::vector<Vertex>& out, const Rect& rect, const glm::vec4& color, int origin,
                  bool clockwise, float amount) {
  // Origins: 0 bottom, 1 right, 2 top, 3 left; angles counter-clockwise from +x.
  static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kOriginAngle[std::clamp(origin, 0, 3)];
  const float sign = clockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;
  // The sweep's ends plus every corner inside it: between two of these the boundary is straight.
  float progress[6];
  // Six places suffice: the start, up to four corners and the end.
  int n = 0;
  progress[n++] = 0.0f;
  const glm::vec2 half = rect.size * 0.5f;
  const float corner = glm::degrees(std::atan2(half.y, half.x));
  const float corners[4] = {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner};
  for (float c : corners) {
    // Degrees travelled from the start to this corner, in the sweep's direction. A square filled
    // clockwise from the bottom (-90) reaches the corner at 225 after -315 + 360 = 45 degrees;
    // with amount 0.5 the sweep is 180, so the corners at 45 and 135 degrees of travel are kept.
    float p = std::fmod(sign * (c - start), 360.0f);
    if (p < 0.0f) p += 360.0f;
    // Corners that fall on either end are left out, since they would only add an empty triangle.
    if (p > 0.0f && p < sweep) progress[n++] = p;
  }
  // At most four corners: a plain insertion sort.
  for (int i = 2; i < n; ++i)
    for (int j = i; j > 1 && progress[j] < progress[j - 1]; --j)
      std::swap(progress[j], progress[j - 1]);
  // Every kept corner lies before the end, so the list stays sorted.
  progress[n++] = sweep;
  const glm::vec2 center = rect.center();
  for (int i = 0; i + 1 < n; ++i) {
    const glm::vec2 a = EdgePoint(rect, start + sign * progress[i]);
    const glm::vec2 b = EdgePoint(rect, start + sign * progress[i + 1]);
    Triangle(out, rect, color, center, a, b);
  }
}

}  // namespace

void AppendQuad(std::vector<Vertex>& out, const Rect& rect, const glm::vec4& color, glm::vec2 uvMin,
                glm::vec2 uvMax) {
  const glm::vec2 lo = rect.min, hi = rect.max();
  const Vertex a = At(rect, lo, color, uvMin, uvMax);
  const Vertex b = At(rect, {hi.x, lo.y}, color, uvMin, uvMax);
  const Vertex c = At(rect, hi, color, uvMin, uvMax);
  const Vertex d = At(rect, {lo.x, hi.y}, color, uvMin, uvMax);
  out.insert(out.end(), {a, b, c, a, c, d});
}

void AppendImage(std::vector<Vertex>& out, const Rect& rect, const glm::vec4& color,
                 Image::Type type, Image::FillMethod method, int origin, bool clockwise,
                 float amount) {
  if (type == Image::Type::Simple || amount >= 1.0f) {
    AppendQuad(out, rect, color);
    return;
  }
  // Written as a negation so that a NaN amount draws nothing as well.
  if (!(amount > 0.0f)) return;
  Rect part = rect;
  switch (method) {
    case Image::FillMethod::Horizontal:
      part.size.x = rect.size.x * amount;
      // Origin 1 fills from the far side: a width of 200 at amount 0.25 leaves a part 50 wide
      // starting at 150, with u from 0.75 to 1.
      if (origin == 1) part.min.x = rect.max().x - part.size.x;
      break;
    case Image::FillMethod::Vertical:
      part.size.y = rect.size.y * amount;
      if (origin == 1) part.min.y = rect.max().y - part.size.y;
      break;
    case Image::FillMethod::Radial360:
      AppendRadial(out, rect, color, origin, clockwise, amount);
      return;
  }
  // Texture coordinates of the part inside the whole rectangle.
  const glm::vec2 uvMin = (part.min - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
  // The lower bound on the size keeps an empty rectangle from dividing by zero.
  const glm::vec2 uvMax = (part.max() - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
  AppendQuad(out, part, color, uvMin, uvMax);
}

void AppendTrail(std::vector<Vertex>& out, const TrailRenderer& trail, const glm::vec3& eye,
                 const glm::vec3* head) {
  // Between two game frames the newest end follows the object to where it is drawn: the newest
  // point moves there when it was laid where the object is now, else the place is one more point.
  const size_t points = trail.pointCount();
  bool follows = false, extra = false;
  if (head && points > 0) {
    const GameObject* o = trail.gameObject();
    // If the object has moved off the newest point and the trail no longer emits, neither flag is
    // set and the laid points are drawn unchanged.
    follows = !o || trail.point(points - 1).position == o->transform().position();
    extra = !follows && trail.emitting;
  }
  const size_t n = points + (extra ? 1 : 0);
  auto at = [&](size_t i) {
    return (follows || extra) && i + 1 == n ? *head : trail.point(i).position;
  };
  // Below two points there is no segment, and the divisions by n - 1 further down rely on this.
  if (n < 2) return;
  auto edge = [&](size_t i, glm::vec3& left, glm::vec3& right, glm::vec4& color) {
    const glm::vec3 p = at(i);
    // The direction at a point runs between its two neighbours, which smooths the bends; an end
    // point uses itself and its one neighbour.
    const glm::vec3 along = at(std::min(i + 1, n - 1)) - at(i == 0 ? 0 : i - 1);
    glm::vec3 side = glm::cross(along, eye - p);
    const float len = glm::length(side);
    // The cross product vanishes when the points coincide or the trail runs straight at the eye; a
    // fixed axis then avoids dividing by zero.
    side = len > 1e-6f ? side / len : glm::vec3(1.0f, 0.0f, 0.0f);
    const float f = static_cast<float>(i) / static_cast<float>(n - 1);  // 0 oldest, 1 newest
    // startWidth belongs to the newest end. With startWidth 0.4, endWidth 0 and five points, the
    // second oldest has f = 0.25, so width 0.1 and a quarter of the alpha.
    const float width = trail.endWidth + (trail.startWidth - trail.endWidth) * f;
    left = p - side * (width * 0.5f);
    right = p + side * (width * 0.5f);
    color = trail.color;
    color.a *= f;
  };
  glm::vec3 l0, r0, l1, r1;
  glm::vec4 c0, c1;
  edge(0, l0, r0, c0);
  for (size_t i = 1; i < n; ++i) {
    edge(i, l1, r1, c1);
    auto v = [](const glm::vec3& p, const glm::vec4& c, float u, float w) {
      Vertex x;
      x.position = p;
      x.color = c;
      x.uv = {u, w};
      return x;
    };
    const float u0 = static_cast<float>(i - 1) / static_cast<float>(n - 1);
    const float u1 = static_cast<float>(i) / static_cast<float>(n - 1);
    out.insert(out.end(), {v(l0, c0, u0, 0), v(r0, c0, u0, 1), v(r1, c1, u1, 1), v(l0, c0, u0, 0),
                           v(r1, c1, u1, 1), v(l1, c1, u1, 0)});
    // The next segment starts from this same edge, so no gap opens between them.
    l0 = l1;
    r0 = r1;
    c0 = c1;
  }
}

void AppendParticles(std::vector<Vertex>& out, const ParticleSystem& system, const glm::vec3& right,
                     const glm::vec3& up, float behind) {
  for (const ParticleSystem::Particle& particle : system.particles()) {
    // A frame moves a particle by its new velocity times the step, so going back along the
    // velocity retraces that frame exactly.
    const float back = std::clamp(behind, 0.0f, particle.age);
    // Works on a copy, so the system's own particle stays where the last step left it. The clamp
    // to its age stops it going back beyond its birth.
    ParticleSystem::Particle p = particle;
    p.position -= p.velocity * back;
    p.age -= back;
    glm::vec4 color = p.color;
    if (p.lifetime > 0.0f) {
      const float left = 1.0f - p.age / p.lifetime;
      // Full alpha lasts until the final third of the life: at age 2.5 of 3, a sixth is left and
      // the alpha is halved.
      color.a *= std::clamp(left * 3.0f, 0.0f, 1.0f);
    }
    const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    auto v = [&](const glm::vec3& pos, glm::vec2 uv) {
      Vertex x;
      x.position = pos;
      x.color = color;
      x.uv = uv;
      return x;
    };
    const Vertex a = v(p.position - r - u, {0, 0}), b = v(p.position + r - u, {1, 0});
    const Vertex c = v(p.position + r + u, {1, 1}), d = v(p.position - r + u, {0, 1});
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

}  // namespace Engine::Gl
