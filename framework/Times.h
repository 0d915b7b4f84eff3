#pragma once
// Wall-clock time in whole seconds since 1970-01-01 00:00 on the local clock (no time-zone
// conversion), and the countdown helpers built on it. Every call reads the clock again.
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvel {

class Times {
 public:
  // The engine clock, fractions dropped towards zero (clamped to the 32-bit range).
  static int32_t Now();

  // n, n × 60, n × 3600, n × 86400 seconds (wrapping at the 32-bit limits).
  static int32_t Seconds(int32_t n);
  static int32_t Minutes(int32_t n);
  static int32_t Hours(int32_t n);
  static int32_t Days(int32_t n);

  // True when Now() minus the time stored under `index` is strictly more than the span.
  // An absent key reads 0, so a time never stored has always elapsed.
  static bool SecondsElapsedSince(std::string_view index, int32_t n);
  static bool MinutesElapsedSince(std::string_view index, int32_t n);
  static bool HoursElapsedSince(std::string_view index, int32_t n);
  static bool DaysElapsedSince(std::string_view index, int32_t n);

  // The hours, minutes-of-the-hour and seconds-of-the-minute parts of the countdown to `t`.
  // Division truncates towards zero and remainders keep the sign of t − Now(), so a past `t`
  // gives negative parts.
  static int32_t HoursLeft(int32_t t);
  static int32_t MinutesLeft(int32_t t);
  static int32_t SecondsLeft(int32_t t);

  // Two-digit display: "0" before any value below 10 (7 → "07", −3 → "0-3"), else the value.
  static std::string Decorate(int32_t value);
};

}  // namespace Corvel
