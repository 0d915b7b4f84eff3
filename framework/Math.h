#pragma once
// The game's random numbers, clamps and rounding. Every random draw comes from the engine's
// one generator, so a run is reproducible from its seed.
//
// Double-precision arguments are narrowed to single precision first and results are computed in
// single precision, then returned as double: the game's arithmetic is 32-bit float throughout.
#include <cstdint>
#include <vector>

namespace Corvel {

class Math {
 public:
  // A uniform integer from `min` to `max`, both included (min when max <= min).
  static int32_t Random(int32_t min, int32_t max);
  // A uniform single-precision value in [min, max], both ends reachable.
  static float Random(float min, float max);
  static float Random(double min, double max);
  // One element, each equally likely; 0 for an empty list.
  static int32_t Random(const std::vector<int32_t>& values);
  // Draws r uniformly from 0 to 100 inclusive (101 values) and answers r < probability, so
  // Probably(0) is never true and Probably(101) always.
  static bool Probably(double probability);

  // Abs of the lowest int is that value itself (there is no positive counterpart).
  static int32_t Abs(int32_t v);
  static float Abs(float v);
  static double Abs(double v);
  static int32_t Max(int32_t a, int32_t b);
  static float Max(float a, float b);
  static double Max(double a, double b);
  static int32_t Min(int32_t a, int32_t b);
  static float Min(float a, float b);
  static double Min(double a, double b);
  // `num` clamped to [min, max].
  static int32_t Range(int32_t num, int32_t min, int32_t max);
  static float Range(float num, float min, float max);
  static double Range(double num, double min, double max);

  // Radians.
  static double Cos(double v);
  static double Sin(double v);
  static double Atan2(double y, double x);
  static double Pow(double v, double p);
  static double Rad2Deg(double v);  // v × 57.29578
  static double Deg2Rad(double v);  // v × 0.017453292
  // min + (max − min) × t, with t = value clamped to [0, 1].
  static double Lerp(double min, double max, double value);
  static double Floor(double v);
  // The nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
  static double Round(double v);
  // Round, clamped to the 32-bit range; NaN gives 0.
  static int32_t RoundToInt(double v);
};

}  // namespace Corvel
