/*
 * Computes a tween's progress from its elapsed fraction. Evaluate settles both ends first, swaps
 * the curve when g_calm is set, then applies a formula; elastic curves go on to Elastic, which has
 * Shape fix the period and shift before a swing is computed. g_calm is shared by all callers, so a
 * change shows from the next Evaluate on.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/core/Maths.h"

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

// The phase shift s and the effective amplitude of the elastic curves.
struct ElasticShape {
  float amplitude;
  float period;
  float shift;
};

// The shift makes the sine 1/amplitude in size where the decay factor is 1, so in(1) = 1 and
// out(0) = 0. Duration 1, amplitude 0.5 and period 0 give amplitude 1, period 0.3 and shift 0.075.
ElasticShape Shape(float duration, float amplitude, float period) {
  ElasticShape shape{amplitude, period > 0.0f ? period : 0.3f * duration, 0.0f};
  if (shape.amplitude < 1.0f) {
    shape.amplitude = 1.0f;
    shape.shift = shape.period / 4.0f;
  } else {
    shape.shift = shape.period / kTwoPi * Maths::Asin(1.0f / shape.amplitude);
  }
  return shape;
}

float InElastic(float u, float duration, const ElasticShape& e) {
  float t = u - 1.0f;
  return -e.amplitude * Maths::Exp2(10.0f * t) *
         Maths::Sin((t * duration - e.shift) * kTwoPi / e.period);
}

float OutElastic(float u, float duration, const ElasticShape& e) {
  return e.amplitude * Maths::Exp2(-10.0f * u) *
             Maths::Sin((u * duration - e.shift) * kTwoPi / e.period) +
         1.0f;
}

float Elastic(Ease ease, float u, float duration, float amplitude, float period) {
  ElasticShape shape = Shape(duration, amplitude, period);
  if (!(shape.period > 0.0f)) return u < 1.0f ? 0.0f : 1.0f;  // no time to swing in
  switch (ease) {
    case Ease::InElastic:
      return InElastic(u, duration, shape);
    case Ease::OutElastic:
      return OutElastic(u, duration, shape);
    default:
      // In-out: the in curve over the first half, the out curve over the second; both halves
      // meet at 0.5 because in(1) = 1 and out(0) = 0.
      if (u < 0.5f) return 0.5f * InElastic(2.0f * u, duration, shape);
      // Each half runs through the full duration in half the time, so a 0.3 s period passes in
      // 0.15 s.
      return 0.5f * OutElastic(2.0f * u - 1.0f, duration, shape) + 0.5f;
  }
}

bool g_calm = false;

// A new curve that overshoots needs a case here, or it keeps its swing while calm is set.
Ease Calmed(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::InElastic:
      return Ease::InSine;
    case Ease::OutBack:
    case Ease::OutElastic:
      return Ease::OutSine;
    case Ease::InOutElastic:
      return Ease::InOutSine;
    default:
      return ease;
  }
}

}  // namespace

void SetCalmCurves(bool calm) { g_calm = calm; }
bool CalmCurves() { return g_calm; }

float Evaluate(Ease ease, float u, float duration, float amplitude, float period) {
  // The ends are answered before any formula because the elastic ones miss their far end slightly:
  // the in curve at u = 0 can still be off by amplitude/1024.
  if (!(u > 0.0f)) return 0.0f;  // also catches NaN
  if (u >= 1.0f) return 1.0f;
  if (g_calm) ease = Calmed(ease);
  const float a = amplitude;
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::InQuad:
      return u * u;
    case Ease::OutQuad:
      return -u * (u - 2.0f);
    case Ease::InOutQuad:
      if (u < 0.5f) return 2.0f * u * u;
      return 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
    case Ease::InSine:
      return 1.0f - Maths::Cos(u * kPi / 2.0f);
    case Ease::OutSine:
      return Maths::Sin(u * kPi / 2.0f);
    case Ease::InOutSine:
      return -(Maths::Cos(kPi * u) - 1.0f) / 2.0f;
    case Ease::InCubic:
      return u * u * u;
    case Ease::OutCubic: {
      float t = u - 1.0f;
      return t * t * t + 1.0f;
    }
    case Ease::InOutCubic: {
      if (u < 0.5f) return 4.0f * u * u * u;
      float t = u - 1.0f;
      return 4.0f * t * t * t + 1.0f;
    }
    case Ease::InBack:
      // Negative until u = a / (a + 1), about 0.63 at the default amplitude, and lowest near -0.1
      // at u = 0.42.
      return u * u * ((a + 1.0f) * u - a);
    case Ease::OutBack: {
      float t = u - 1.0f;
      return t * t * ((a + 1.0f) * t + a) + 1.0f;
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Elastic(ease, u, duration, amplitude, period);
  }
  return u;
}

}  // namespace Engine
