#pragma once
// The game's own elementary functions: sine, cosine, tangent, their inverses, exponentials,
// logarithm and power, in single precision (and a few in double).
//
// The C libraries of the desktop and of the browser round these differently in the last bit
// for some arguments, and a ball placed a last bit differently meets a block corner a race
// later where the other build's ball misses it. Everything that decides the game's state (the
// simulation, the generated track, the tweens and the built-in player) calls these instead, so
// a seed and a script give the same bits in every build (scripts/check-maths keeps the C
// library's out).
//
// Each function reduces its argument and sums a series in double precision with + - * / and
// sqrt only (IEEE arithmetic rounds those the same everywhere), then rounds once to float. The
// builds turn floating-point contraction off (-ffp-contract=off), so no compiler fuses a
// multiply and an add where another does not. Functions whose result IEEE arithmetic fixes
// exactly (sqrt, fabs, floor, ceil, trunc, round, fmod, ldexp, frexp) stay the standard
// library's. The results are within one unit in the last place of the exact value (nearly
// always the nearest float).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace Engine::Maths {

inline constexpr float kPi = 3.14159265358979323846f;

namespace Detail {

inline constexpr double kPiD = 3.141592653589793;
inline constexpr double kHalfPiD = 1.5707963267948966;
inline constexpr double kTwoPiD = 6.283185307179586;
inline constexpr double kTwoOverPiD = 0.6366197723675814;
// pi/2 in three parts; the first two hold 33 bits each, so k times them is exact for the
// quadrant counts the reduction below ever sees.
inline constexpr double kHalfPi1 = 1.5707963267341256;
inline constexpr double kHalfPi2 = 6.077100506303966e-11;
inline constexpr double kHalfPi3 = 2.0222662487959506e-21;
// ln 2 in two parts; the first holds 32 bits.
inline constexpr double kLn2D = 0.6931471805599453;
inline constexpr double kLn2Hi = 0.6931471803691238;
inline constexpr double kLn2Lo = 1.9082149292705877e-10;
inline constexpr double kInvLn2D = 1.4426950408889634;
inline constexpr double kSqrtHalfD = 0.7071067811865476;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// c[0] + x (c[1] + x (c[2] + ...)), summed from the highest term down.
template <size_t N>
double Horner(double x, const double (&c)[N]) {
  double sum = c[N - 1];
  for (size_t i = N - 1; i-- > 0;) sum = c[i] + x * sum;
  return sum;
}

// Taylor series on [-pi/4, pi/4]; the first left-out term is below 1e-16 of the result.
inline double SinSeries(double r) {
  static constexpr double kTail[] = {
      -1.0 / 6.0,        1.0 / 120.0,        -1.0 / 5040.0,         1.0 / 362880.0,
      -1.0 / 39916800.0, 1.0 / 6227020800.0, -1.0 / 1307674368000.0};
  const double r2 = r * r;
  return r + r * r2 * Horner(r2, kTail);
}

inline double CosSeries(double r) {
  static constexpr double kTail[] = {
      1.0 / 24.0,        -1.0 / 720.0,         1.0 / 40320.0,         -1.0 / 3628800.0,
      1.0 / 479001600.0, -1.0 / 87178291200.0, 1.0 / 20922789888000.0};
  const double r2 = r * r;
  return 1.0 - 0.5 * r2 + r2 * r2 * Horner(r2, kTail);
}

// x = r + q pi/2 with r in [-pi/4, pi/4]; answers q modulo 4. Arguments beyond a billion
// radians are first taken modulo 2 pi (exact, if far from the true period: no game value gets
// there, and the answer is still the same in every build).
inline int Quadrant(double x, double& r) {
  if (std::fabs(x) > 1.0e9) x = std::fmod(x, kTwoPiD);
  const double k = std::floor(x * kTwoOverPiD + 0.5);
  r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  return static_cast<int>(static_cast<int64_t>(k) & 3);
}

// atan of a finite or infinite x: three halvings atan(a) = 2 atan(a / (1 + sqrt(1 + a^2)))
// bring |a| <= 1 below tan(pi/32), where the series converges fast.
inline double Atan(double x) {
  double a = std::fabs(x);
  const bool inverted = a > 1.0;
  if (inverted) a = 1.0 / a;
  for (int i = 0; i < 3; ++i) a = a / (1.0 + std::sqrt(1.0 + a * a));
  static constexpr double kTail[] = {-1.0 / 3.0,  1.0 / 5.0,  -1.0 / 7.0,  1.0 / 9.0,
                                     -1.0 / 11.0, 1.0 / 13.0, -1.0 / 15.0, 1.0 / 17.0};
  const double a2 = a * a;
  const double tail = Horner(a2, kTail);
  double angle = 8.0 * (a + a * a2 * tail);
  if (inverted) angle = kHalfPiD - angle;
  return std::signbit(x) ? -angle : angle;
}

// The angle of (x, y), with the signed zeros and infinities of C's atan2.
inline double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const bool yNegative = std::signbit(y);
  double angle;
  if (std::isinf(x) && std::isinf(y)) {
    angle = std::signbit(x) ? 3.0 * kPiD / 4.0 : kPiD / 4.0;
  } else if (y == 0.0 || std::isinf(x)) {
    angle = std::signbit(x) ? kPiD : 0.0;
  } else if (x == 0.0 || std::isinf(y)) {
    angle = kHalfPiD;
  } else {
    angle = Atan(std::fabs(y) / std::fabs(x));
    if (x < 0.0) angle = kPiD - angle;
  }
  return yNegative ? -angle : angle;
}

inline double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.8) return kInf;
  if (x < -745.2) return 0.0;
  const double k = std::floor(x * kInvLn2D + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln 2 / 2
  static constexpr double kSeries[] = {1.0,
                                       1.0,
                                       1.0 / 2.0,
                                       1.0 / 6.0,
                                       1.0 / 24.0,
                                       1.0 / 120.0,
                                       1.0 / 720.0,
                                       1.0 / 5040.0,
                                       1.0 / 40320.0,
                                       1.0 / 362880.0,
                                       1.0 / 3628800.0,
                                       1.0 / 39916800.0,
                                       1.0 / 479001600.0,
                                       1.0 / 6227020800.0};
  const double series = Horner(r, kSeries);
  return std::ldexp(series, static_cast<int>(k));
}

// Natural logarithm: x = m 2^e with m in [sqrt(1/2), sqrt(2)), log m = 2 atanh((m-1)/(m+1)).
inline double Log(double x) {
  if (std::isnan(x) || x < 0.0) return kNaN;
  if (x == 0.0) return -kInf;
  if (std::isinf(x)) return x;
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < kSqrtHalfD) {
    m *= 2.0;
    --e;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  static constexpr double kTail[] = {1.0 / 3.0,  1.0 / 5.0,  1.0 / 7.0,  1.0 / 9.0,
                                     1.0 / 11.0, 1.0 / 13.0, 1.0 / 15.0, 1.0 / 17.0,
                                     1.0 / 19.0, 1.0 / 21.0, 1.0 / 23.0, 1.0 / 25.0};
  const double tail = Horner(s2, kTail);
  const double logM = 2.0 * s + 2.0 * s * s2 * tail;
  const double ed = static_cast<double>(e);
  return ed * kLn2Hi + (ed * kLn2Lo + logM);
}

}  // namespace Detail

inline float Sin(float x) {
  if (x == 0.0f) return x;  // keeps the sign of zero
  if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
  double r = 0.0;
  switch (Detail::Quadrant(x, r)) {
    case 0:
      return static_cast<float>(Detail::SinSeries(r));
    case 1:
      return static_cast<float>(Detail::CosSeries(r));
    case 2:
      return static_cast<float>(-Detail::SinSeries(r));
    default:
      return static_cast<float>(-Detail::CosSeries(r));
  }
}

inline float Cos(float x) {
  if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
  double r = 0.0;
  switch (Detail::Quadrant(x, r)) {
    case 0:
      return static_cast<float>(Detail::CosSeries(r));
    case 1:
      return static_cast<float>(-Detail::SinSeries(r));
    case 2:
      return static_cast<float>(-Detail::CosSeries(r));
    default:
      return static_cast<float>(Detail::SinSeries(r));
  }
}

inline float Tan(float x) {
  if (x == 0.0f) return x;
  if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
  double r = 0.0;
  const int q = Detail::Quadrant(x, r);
  const double s = Detail::SinSeries(r), c = Detail::CosSeries(r);
  return static_cast<float>((q & 1) != 0 ? -c / s : s / c);
}

inline float Atan(float x) {
  if (std::isnan(x)) return x;
  return static_cast<float>(Detail::Atan(x));
}

inline float Atan2(float y, float x) { return static_cast<float>(Detail::Atan2(y, x)); }

// NaN outside [-1, 1].
inline float Asin(float x) {
  if (std::isnan(x) || std::fabs(x) > 1.0f) return std::numeric_limits<float>::quiet_NaN();
  const double d = x;
  return static_cast<float>(Detail::Atan2(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

inline float Acos(float x) {
  if (std::isnan(x) || std::fabs(x) > 1.0f) return std::numeric_limits<float>::quiet_NaN();
  const double d = x;
  return static_cast<float>(Detail::Atan2(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

inline float Exp(float x) { return static_cast<float>(Detail::Exp(x)); }

// 2^x; exact for whole x.
inline float Exp2(float x) {
  if (std::isnan(x)) return x;
  if (x > 200.0f) return std::numeric_limits<float>::infinity();
  if (x < -200.0f) return 0.0f;
  const double k = std::floor(static_cast<double>(x) + 0.5);
  const double f = static_cast<double>(x) - k;  // exact
  return static_cast<float>(std::ldexp(Detail::Exp(f * Detail::kLn2D), static_cast<int>(k)));
}

inline float Log(float x) { return static_cast<float>(Detail::Log(x)); }

namespace Detail {

// x^y with the special cases of C's pow (pow(x, 0) = 1 and pow(1, y) = 1 even for NaN, a
// negative x only with a whole y, signed zeros and infinities).
template <typename T>
T Pow(T x, T y) {
  constexpr T kInfT = std::numeric_limits<T>::infinity();
  constexpr T kNaNT = std::numeric_limits<T>::quiet_NaN();
  if (y == T(0) || x == T(1)) return T(1);
  if (std::isnan(x) || std::isnan(y)) return kNaNT;
  // Every float of 2^24 and above, every double of 2^53 and above, is even.
  const T evenFrom = T(2) / std::numeric_limits<T>::epsilon();
  const bool odd = std::fabs(y) < evenFrom && std::floor(y) == y && std::fmod(y, T(2)) != T(0);
  if (x == T(0)) {
    if (y < T(0)) return odd ? std::copysign(kInfT, x) : kInfT;
    return odd ? x : T(0);
  }
  if (std::isinf(y)) {
    const T ax = std::fabs(x);
    if (ax == T(1)) return T(1);
    return (ax < T(1)) == (y < T(0)) ? kInfT : T(0);
  }
  if (std::isinf(x)) {
    const T magnitude = y < T(0) ? T(0) : kInfT;
    return x < T(0) && odd ? -magnitude : magnitude;
  }
  if (x < T(0) && std::floor(y) != y) return kNaNT;
  const auto magnitude =
      static_cast<T>(Exp(static_cast<double>(y) * Log(std::fabs(static_cast<double>(x)))));
  return x < T(0) && odd ? -magnitude : magnitude;
}

}  // namespace Detail

inline float Pow(float x, float y) { return Detail::Pow(x, y); }

// Double precision where a long sum needs it (sound synthesis, the built-in player's noise):
// the same series, not rounded to float at the end.
inline double Sin(double x) {
  if (x == 0.0 || !std::isfinite(x)) return x == 0.0 ? x : Detail::kNaN;
  double r = 0.0;
  const int q = Detail::Quadrant(x, r);
  const double v = (q & 1) != 0 ? Detail::CosSeries(r) : Detail::SinSeries(r);
  return q >= 2 ? -v : v;
}
inline double Cos(double x) {
  if (!std::isfinite(x)) return Detail::kNaN;
  double r = 0.0;
  const int q = Detail::Quadrant(x, r);
  const double v = (q & 1) != 0 ? Detail::SinSeries(r) : Detail::CosSeries(r);
  return q == 1 || q == 2 ? -v : v;
}
inline double Exp(double x) { return Detail::Exp(x); }
inline double Log(double x) { return Detail::Log(x); }
inline double Pow(double x, double y) { return Detail::Pow(x, y); }

}  // namespace Engine::Maths
