/*
 * Checks Engine::Maths in two ways: for accuracy, against the standard library and known values,
 * and for sameness, by folding result bits into one number that must not change between builds.
 * Single-precision results are mostly compared through UlpsApart, which counts float steps, so one
 * bound serves huge and tiny results alike. Unaries feeds the sweep over one-argument functions,
 * while the edge cases, double forms and rotations have tests of their own. The tests share no
 * changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/MathsGlm.h"

namespace {

namespace Maths = Engine::Maths;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Distance in representable floats; 0 when both are NaN.
int64_t UlpsApart(float a, float b) {
  // A NaN on one side only counts as the largest distance, so it fails every bound used here.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
  // Float bits are sign and magnitude, so negative values count the wrong way as integers.
  // Subtracting them from INT32_MIN turns them round: -0 has the bits INT32_MIN and becomes 0, and
  // the next float below it becomes -1. Both zeros therefore land on the same place. The sum is
  // done in 64 bits and cannot overflow.
  auto ordered = [](float f) {
    const auto bits = static_cast<int64_t>(std::bit_cast<int32_t>(f));
    return bits < 0 ? INT32_MIN - bits : bits;
  };
  // The largest finite float and infinity are neighbours on this scale, one apart.
  return std::llabs(ordered(a) - ordered(b));
}

// The single-precision one of an overloaded function.
float (*Float(float (*f)(float)))(float) { return f; }

// One function to sweep: the form under test, its reference, and the range to sample with both
// ends included.
struct Unary {
  std::string name;
  std::function<float(float)> game;
  std::function<double(double)> exact;
  float from, to;
};

// The standard library's double-precision functions, rounded to float, stand for the exact
// value: their own error is far below a float's last place.
const std::vector<Unary>& Unaries() {
  // Exp stops at 88 because e^89 no longer fits a float; its low end, like that of Exp2, reaches
  // into the subnormals. Samples are evenly spaced, so the wide Log range moves about 1e25 at a
  // time, and the entry near 1 covers the place where the result passes through zero.
  static const std::vector<Unary> list = {
      {"Sin", Float(Maths::Sin), [](double x) { return std::sin(x); }, -400.0f, 400.0f},
      {"Cos", Float(Maths::Cos), [](double x) { return std::cos(x); }, -400.0f, 400.0f},
      {"Tan", Float(Maths::Tan), [](double x) { return std::tan(x); }, -20.0f, 20.0f},
      {"Atan", Float(Maths::Atan), [](double x) { return std::atan(x); }, -300.0f, 300.0f},
      {"Asin", Float(Maths::Asin), [](double x) { return std::asin(x); }, -1.0f, 1.0f},
      {"Acos", Float(Maths::Acos), [](double x) { return std::acos(x); }, -1.0f, 1.0f},
      {"Exp", Float(Maths::Exp), [](double x) { return std::exp(x); }, -100.0f, 88.0f},
      {"Exp2", Float(Maths::Exp2), [](double x) { return std::exp2(x); }, -140.0f, 127.0f},
      {"Log", Float(Maths::Log), [](double x) { return std::log(x); }, 1e-30f, 1e30f},
      {"Log near 1", Float(Maths::Log), [](double x) { return std::log(x); }, 0.9f, 1.1f},
      {"Sin near 0", Float(Maths::Sin), [](double x) { return std::sin(x); }, -1e-3f, 1e-3f},
  };
  return list;
}

TEST(MathsTest, EveryFunctionIsWithinOneUlpOfTheExactValue) {
  constexpr int kSteps = 100000;
  for (const Unary& f : Unaries()) {
    SCOPED_TRACE(f.name);
    int64_t worst = 0;
    float worstAt = 0.0f;
    for (int i = 0; i <= kSteps; ++i) {
      const float x = f.from + (f.to - f.from) * static_cast<float>(i) / kSteps;
      // The reference gets the very same float x, widened without loss, so only its result is
      // rounded.
      const int64_t d = UlpsApart(f.game(x), static_cast<float>(f.exact(x)));
      if (d > worst) worst = d, worstAt = x;
    }
    EXPECT_LE(worst, 1) << "at " << worstAt;
  }
  int64_t worstAtan2 = 0, worstPow = 0;
  for (int i = 0; i < 400; ++i) {
    for (int j = 0; j < 400; ++j) {
      // The 0.1 keeps x off zero, the nearest values being -0.15 and 0.1, while y does reach 0 at
      // i = 200.
      const float y = -50.0f + 0.25f * static_cast<float>(i), x = -50.0f + 0.25f * j + 0.1f;
      worstAtan2 =
          std::max(worstAtan2, UlpsApart(Maths::Atan2(y, x), static_cast<float>(std::atan2(y, x))));
      // Bases stay positive, so any power is allowed. The corner 0.01 to the -20 is 1e40, too
      // large for a float, and there both sides must give infinity.
      const float base = 0.01f + 0.05f * static_cast<float>(i), power = -20.0f + 0.1f * j;
      worstPow = std::max(
          worstPow, UlpsApart(Maths::Pow(base, power), static_cast<float>(std::pow(base, power))));
    }
  }
  EXPECT_LE(worstAtan2, 1);
  EXPECT_LE(worstPow, 1);
}

TEST(MathsTest, EdgesFollowTheCLibrarysRules) {
  struct Case {
    const char* what;
    float got, want;
  };
  const float pi = static_cast<float>(std::acos(-1.0));
  // The sign of a zero matters to Atan2: with x = -1, y = 0 gives pi and y = -0 gives -pi. A power
  // of 0 or a base of 1 gives 1 even when the other argument is NaN.
  const Case cases[] = {
      {"Sin(-0)", Maths::Sin(-0.0f), -0.0f},
      {"Tan(-0)", Maths::Tan(-0.0f), -0.0f},
      {"Atan(-0)", Maths::Atan(-0.0f), -0.0f},
      {"Asin(-0)", Maths::Asin(-0.0f), -0.0f},
      {"Sin(inf)", Maths::Sin(kInf), kNaN},
      {"Cos(NaN)", Maths::Cos(kNaN), kNaN},
      {"Asin(1.5)", Maths::Asin(1.5f), kNaN},
      {"Acos(-1)", Maths::Acos(-1.0f), pi},
      {"Acos(1)", Maths::Acos(1.0f), 0.0f},
      {"Atan(inf)", Maths::Atan(kInf), pi / 2.0f},
      {"Atan2(0, -1)", Maths::Atan2(0.0f, -1.0f), pi},
      {"Atan2(-0, -1)", Maths::Atan2(-0.0f, -1.0f), -pi},
      {"Atan2(-0, 1)", Maths::Atan2(-0.0f, 1.0f), -0.0f},
      {"Atan2(0, -0)", Maths::Atan2(0.0f, -0.0f), pi},
      {"Atan2(1, 0)", Maths::Atan2(1.0f, 0.0f), pi / 2.0f},
      {"Atan2(-inf, inf)", Maths::Atan2(-kInf, kInf), -pi / 4.0f},
      {"Atan2(inf, -inf)", Maths::Atan2(kInf, -kInf), 3.0f * pi / 4.0f},
      {"Atan2(NaN, 1)", Maths::Atan2(kNaN, 1.0f), kNaN},
      {"Exp(0)", Maths::Exp(0.0f), 1.0f},
      {"Exp(100)", Maths::Exp(100.0f), kInf},
      {"Exp(-inf)", Maths::Exp(-kInf), 0.0f},
      {"Exp2(10)", Maths::Exp2(10.0f), 1024.0f},
      {"Exp2(-3)", Maths::Exp2(-3.0f), 0.125f},
      {"Log(1)", Maths::Log(1.0f), 0.0f},
      {"Log(0)", Maths::Log(0.0f), -kInf},
      {"Log(-1)", Maths::Log(-1.0f), kNaN},
      {"Log(inf)", Maths::Log(kInf), kInf},
      {"Pow(2, 10)", Maths::Pow(2.0f, 10.0f), 1024.0f},
      {"Pow(-2, 3)", Maths::Pow(-2.0f, 3.0f), -8.0f},
      {"Pow(-2, 0.5)", Maths::Pow(-2.0f, 0.5f), kNaN},
      {"Pow(NaN, 0)", Maths::Pow(kNaN, 0.0f), 1.0f},
      {"Pow(1, NaN)", Maths::Pow(1.0f, kNaN), 1.0f},
      {"Pow(-0, -3)", Maths::Pow(-0.0f, -3.0f), -kInf},
      {"Pow(-0, 2)", Maths::Pow(-0.0f, 2.0f), 0.0f},
      {"Pow(0.5, inf)", Maths::Pow(0.5f, kInf), 0.0f},
      {"Pow(-1, inf)", Maths::Pow(-1.0f, kInf), 1.0f},
      {"Pow(-inf, 3)", Maths::Pow(-kInf, 3.0f), -kInf},
      {"Pow(-inf, -2)", Maths::Pow(-kInf, -2.0f), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A distance of 0 is asked for instead of ==, because NaN never equals itself.
    EXPECT_EQ(UlpsApart(c.got, c.want), 0) << c.got << " instead of " << c.want;
    // UlpsApart sees no difference between 0 and -0, so the sign of a zero is compared separately.
    if (c.want == 0.0f && !std::isnan(c.got)) {
      EXPECT_EQ(std::signbit(c.got), std::signbit(c.want));
    }
  }
}

TEST(MathsTest, DoublePrecisionFormsAgreeWithTheExactValue) {
  for (double x = -30.0; x < 30.0; x += 0.0137) {
    EXPECT_NEAR(Maths::Sin(x), std::sin(x), 1e-15);
    EXPECT_NEAR(Maths::Cos(x), std::cos(x), 1e-15);
    // Compared as a ratio, since e^x runs from about 1e-13 to 1e13 here and no single absolute
    // tolerance would suit both ends.
    EXPECT_NEAR(Maths::Exp(x) / std::exp(x), 1.0, 1e-14);
    // Log and a fractional power have no real value for negative x.
    if (x > 0.0) {
      EXPECT_NEAR(Maths::Log(x), std::log(x), 1e-14);
      EXPECT_NEAR(Maths::Pow(x, 1.7) / std::pow(x, 1.7), 1.0, 1e-13);
    }
  }
}

TEST(MathsTest, RotationsMatchTheirDefinitions) {
  const glm::vec3 axis = glm::normalize(glm::vec3(1.0f, 2.0f, -0.5f));
  for (float angle : {0.0f, 0.3f, -2.0f, 3.1f, 7.0f}) {
    const glm::quat q = Maths::AngleAxis(angle, axis);
    EXPECT_NEAR(q.w, std::cos(angle / 2.0f), 1e-6f);
    // A length cannot be negative but the sine can, as for the angles -2 and 7, hence the absolute
    // value. The axis must have length 1 for this to hold.
    EXPECT_NEAR(glm::length(glm::vec3(q.x, q.y, q.z)), std::fabs(std::sin(angle / 2.0f)), 1e-6f);
  }
  const glm::quat from = Maths::AngleAxis(0.2f, axis), to = Maths::AngleAxis(1.4f, axis);
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    // Both ends turn about one axis, so the angle grows evenly with t: at 0.25 it is 0.2 + 0.3 =
    // 0.5.
    const glm::quat want = Maths::AngleAxis(0.2f + 1.2f * t, axis), got = Maths::Slerp(from, to, t);
    EXPECT_NEAR(std::fabs(glm::dot(got, want)), 1.0f, 1e-6f) << "t " << t;
  }
  // Across the hemisphere the short way round is taken: -q is the same rotation as q.
  const glm::quat got = Maths::Slerp(from, -to, 0.5f);
  // Halfway between 0.2 and 1.4 is 0.8. Going the long way round would end half a turn from that,
  // with a dot product near 0 instead of 1.
  EXPECT_NEAR(std::fabs(glm::dot(got, Maths::AngleAxis(0.8f, axis))), 1.0f, 1e-6f);
  const glm::mat4 p = Maths::PerspectiveLH(1.0f, 0.5f, 0.1f, 100.0f);
  const glm::vec4 far = p * glm::vec4(0.0f, 0.0f, 100.0f, 1.0f),
                  near = p * glm::vec4(0, 0, 0.1f, 1);
  // Depth after the division by w runs from -1 at the near plane to 1 at the far plane.
  EXPECT_NEAR(far.z / far.w, 1.0f, 1e-5f);
  EXPECT_NEAR(near.z / near.w, -1.0f, 1e-5f);
  // The vertical scale comes from half the field of view, so the angle 1.0 gives 1 / tan(0.5).
  EXPECT_NEAR(p[1][1], 1.0f / std::tan(0.5f), 1e-5f);
}

// The bits of many results folded into one number. Every build of the game must give this
// same number: a different one means the compiler or its flags changed the functions (a fused
// multiply-add, a reordered sum), and the browser's races would no longer match the desktop's.
// Changing the functions on purpose changes it, and every recorded trace with it.
TEST(MathsTest, ResultsAreTheSameBitsInEveryBuild) {
  // Each value is mixed in before a multiplication that wraps at 64 bits, so the order of the
  // folds counts as well as their bits. Adding, removing or swapping a call below changes the
  // result.
  uint64_t hash = 1469598103934665603ull;
  auto fold = [&hash](float v) {
    hash ^= std::bit_cast<uint32_t>(v);
    hash *= 1099511628211ull;
  };
  for (int i = 0; i < 20000; ++i) {
    // x runs from -60 to just under 60, so x / 60 stays within the range Asin and Acos accept.
    const float x = -60.0f + 0.006f * static_cast<float>(i);
    fold(Maths::Sin(x));
    fold(Maths::Cos(x));
    fold(Maths::Tan(x));
    fold(Maths::Atan(x));
    fold(Maths::Atan2(x, 0.7f - x * 0.5f));
    fold(Maths::Asin(x / 60.0f));
    fold(Maths::Acos(x / 60.0f));
    fold(Maths::Exp(x));
    fold(Maths::Exp2(x));
    // Without the absolute value, the negative half of the range would mostly fold in NaN here and
    // in Pow.
    fold(Maths::Log(std::fabs(x)));
    fold(Maths::Pow(std::fabs(x), 0.37f * x));
  }
  EXPECT_EQ(hash, 8818948239568946212ull);
}

}  // namespace
