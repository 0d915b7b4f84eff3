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

  // A second stream of draws, kept apart from the game's: what is drawn from it depends only on
  // its seed and on the draws made from it, never on the draws the rest of the game makes.
  struct Stream {
    uint64_t state = 0;
    bool inUse = false;
  };
  // A fresh stream, as Seed(seed) would leave the game's generator.
  static Stream StreamOf(uint64_t seed);
  // While one lives, every draw comes from `stream` (null: nothing changes). Nested uses of the
  // same stream draw from it as the outermost one does.
  class Redirect {
   public:
    explicit Redirect(Stream* stream);
    ~Redirect();
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

   private:
    Stream* stream_ = nullptr;
  };
};

}  // namespace Engine
