/*
 * Reads the engine clock as whole 32-bit seconds and compares it with times kept in Storage or
 * with a given target. Differences are taken in 64 bits, so they cannot overflow, and results are
 * narrowed only on return.
 */
#include "framework/Times.h"

#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "framework/Storage.h"

namespace Corvel {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

int32_t Wrap(int64_t value) { return static_cast<int32_t>(value); }

bool ElapsedSince(std::string_view index, int64_t span) {
  return static_cast<int64_t>(Times::Now()) - Storage::GetInt(index) > span;
}

int64_t Remaining(int32_t t) { return static_cast<int64_t>(t) - Times::Now(); }

}  // namespace

int32_t Times::Now() {
  double seconds = std::trunc(Engine::Clock::Now());
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  // Written as a negated >= so that NaN, which fails every ordered comparison, also lands here
  // instead of reaching the cast.
  if (!(seconds >= kLow)) return std::numeric_limits<int32_t>::min();
  if (seconds > kHigh) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(seconds);
}

int32_t Times::Seconds(int32_t n) { return n; }
int32_t Times::Minutes(int32_t n) { return Wrap(n * kMinute); }
int32_t Times::Hours(int32_t n) { return Wrap(n * kHour); }
int32_t Times::Days(int32_t n) { return Wrap(n * kDay); }

bool Times::SecondsElapsedSince(std::string_view index, int32_t n) {
  return ElapsedSince(index, n);
}
bool Times::MinutesElapsedSince(std::string_view index, int32_t n) {
  return ElapsedSince(index, n * kMinute);
}
bool Times::HoursElapsedSince(std::string_view index, int32_t n) {
  return ElapsedSince(index, n * kHour);
}
bool Times::DaysElapsedSince(std::string_view index, int32_t n) {
  // The span stays in 64 bits, unlike the result of Days: 30000 days is 2592000000 seconds here,
  // while Days(30000) wraps to -1702967296.
  return ElapsedSince(index, n * kDay);
}

// With 3725 seconds remaining the three parts are 1 hour, 2 minutes (125 / 60) and 5 seconds.
int32_t Times::HoursLeft(int32_t t) { return Wrap(Remaining(t) / kHour); }
int32_t Times::MinutesLeft(int32_t t) { return Wrap((Remaining(t) % kHour) / kMinute); }
int32_t Times::SecondsLeft(int32_t t) { return Wrap(Remaining(t) % kMinute); }

std::string Times::Decorate(int32_t value) {
  std::string text = value < 10 ? std::string(1, '0') : std::string();
  text += std::to_string(value);
  return text;
}

}  // namespace Corvel
