#pragma once
// The one random generator of the game (a PCG32 stream). Everything random draws from it, so a
// run is reproducible from its seed. The draws are defined here bit for bit, independent of the
// standard library's distributions.
#include <cstdint>

namespace Engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t GetSeed();
  // 32 uniform bits.
  static uint32_t Next();
  // Uniform integer in [min, max], both ends included; min when max <= min.
  static int32_t Range(int32_t min, int32_t max);
  // Uniform float in [min, max], both ends reachable.
  static float Range(float min, float max);
  // Uniform float in [0, 1], both ends reachable.
  static float Value();
};

}  // namespace Engine
