/*
 * Narrows doubles through F and computes on the floats, so a returned double carries float
 * precision: Max(0.1, 0.0) is about 0.1000000015. Random draws go straight to Engine::Random and
 * share its generator, so adding, dropping or reordering a draw shifts the later results of a
 * seeded run.
 */
#include "framework/Math.h"

#include <cmath>
#include <limits>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"

namespace Corvel {
namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.017453292f;

float F(double v) { return static_cast<float>(v); }

// The lower limit is tested first, so crossed limits still give an answer: Clamp(5, 10, 0) is 10.
// A NaN fails both tests and comes back unchanged.
template <typename T>
T Clamp(T num, T min, T max) {
  if (num < min) return min;
  if (num > max) return max;
  return num;
}

// For -2.5 the floor is -3 and the fraction 0.5; -3 is odd, so the result is -2. NaN falls through
// to the last line and stays NaN, which RoundToInt tests for.
float RoundHalfEven(float v) {
  float below = std::floor(v);
  float fraction = v - below;  // exact: v and below are within 1 of each other
  if (fraction < 0.5f) return below;
  if (fraction > 0.5f) return below + 1.0f;
  return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

}  // namespace

int32_t Math::Random(int32_t min, int32_t max) { return Engine::Random::Range(min, max); }
float Math::Random(float min, float max) { return Engine::Random::Range(min, max); }
float Math::Random(double min, double max) { return Engine::Random::Range(F(min), F(max)); }

int32_t Math::Random(const std::vector<int32_t>& values) {
  // Returns before drawing, so an empty list leaves the generator where it was.
  if (values.empty()) return 0;
  return values[static_cast<size_t>(
      Engine::Random::Range(0, static_cast<int32_t>(values.size()) - 1))];
}

bool Math::Probably(double probability) {
  return static_cast<float>(Engine::Random::Range(0, 100)) < F(probability);
}

int32_t Math::Abs(int32_t v) {
  // Negated in unsigned arithmetic so the lowest value does not overflow.
  return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}
float Math::Abs(float v) { return std::fabs(v); }
double Math::Abs(double v) { return std::fabs(F(v)); }

int32_t Math::Max(int32_t a, int32_t b) { return a > b ? a : b; }
float Math::Max(float a, float b) { return a > b ? a : b; }
double Math::Max(double a, double b) { return Max(F(a), F(b)); }
int32_t Math::Min(int32_t a, int32_t b) { return a < b ? a : b; }
float Math::Min(float a, float b) { return a < b ? a : b; }
double Math::Min(double a, double b) { return Min(F(a), F(b)); }

int32_t Math::Range(int32_t num, int32_t min, int32_t max) { return Clamp(num, min, max); }
float Math::Range(float num, float min, float max) { return Clamp(num, min, max); }
double Math::Range(double num, double min, double max) { return Clamp(F(num), F(min), F(max)); }

double Math::Cos(double v) { return Engine::Maths::Cos(F(v)); }
double Math::Sin(double v) { return Engine::Maths::Sin(F(v)); }
double Math::Atan2(double y, double x) { return Engine::Maths::Atan2(F(y), F(x)); }
double Math::Pow(double v, double p) { return Engine::Maths::Pow(F(v), F(p)); }
double Math::Rad2Deg(double v) { return F(v) * kRad2Deg; }
double Math::Deg2Rad(double v) { return F(v) * kDeg2Rad; }

double Math::Lerp(double min, double max, double value) {
  float t = Clamp(F(value), 0.0f, 1.0f);
  float a = F(min);
  return a + (F(max) - a) * t;
}

double Math::Floor(double v) { return std::floor(F(v)); }
double Math::Round(double v) { return RoundHalfEven(F(v)); }

// NaN has to be caught before the cast, since neither range test stops it. As floats, 2147483648
// is the first value above the int range while -2147483648 still fits, hence >= on one side and <
// on the other.
int32_t Math::RoundToInt(double v) {
  float r = RoundHalfEven(F(v));
  if (std::isnan(r)) return 0;
  if (r >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (r < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

}  // namespace Corvel
