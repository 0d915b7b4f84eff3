/*
 * Steps one file-wide 64-bit state per draw and scrambles the value it had before the step into 32
 * bits. The integer and float ranges are built on that draw, and a redirect exchanges the state
 * itself, so they follow it unaware.
 */
#include "engine/core/Random.h"

#include <utility>

namespace Engine {
namespace {
uint64_t g_state = 0x853c49e6748fea9bULL;
uint64_t g_seed = 0;
constexpr uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
}  // namespace

void Random::Seed(uint64_t seed) {
  g_seed = seed;
  g_state = 0;
  Next();
  g_state += seed;
  Next();
}

uint64_t Random::GetSeed() { return g_seed; }

uint32_t Random::Next() {
  uint64_t old = g_state;
  g_state = old * 6364136223846793005ULL + kIncrement;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Worked in 64 bits because the full int32 range spans 2^32 values. A span of 6 gives a limit of
  // 4294967292, so the top four draws are redrawn.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Random::Stream Random::StreamOf(uint64_t seed) {
  const uint64_t state = g_state;
  const uint64_t kept = g_seed;
  Seed(seed);
  Stream stream;
  stream.state = g_state;
  g_state = state;
  g_seed = kept;
  return stream;
}

Random::Redirect::Redirect(Stream* stream) {
  // The stream holds the game's state until the destructor swaps back; a second swap by a nested
  // use would bring the game's draws back.
  if (!stream || stream->inUse) return;
  stream_ = stream;
  stream_->inUse = true;
  std::swap(g_state, stream_->state);
}

Random::Redirect::~Redirect() {
  if (!stream_) return;
  std::swap(g_state, stream_->state);
  stream_->inUse = false;
}

}  // namespace Engine
