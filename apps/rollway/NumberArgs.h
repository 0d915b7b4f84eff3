#pragma once
// Strict reading of the numbers on the command line: the whole text must be one number, finite
// and inside the flag's range, or the flag is refused with the range in the message. A run can
// then never be endless by accident (a NaN or a huge frame count) nor start from a clock or seed
// that was silently wrapped.
#include <cstdint>
#include <optional>
#include <string>

namespace Rollway::NumberArgs {

// The longest run a count may ask for: about six months of play at 60 frames a second.
constexpr int64_t kMaxFrames = 1'000'000'000;
// --seconds: up to kMaxFrames frames at the highest frame rate.
constexpr double kMaxSeconds = 1'000'000.0;
// --clock: local epoch seconds that leave a long run inside the 32-bit seconds of the game clock.
constexpr double kMaxClock = 2'000'000'000.0;

// A whole number in [min, max]; nullopt for anything else ("1.5", "1e3", " 7", "", overflow).
std::optional<int64_t> Whole(const std::string& text, int64_t min, int64_t max);
std::optional<uint64_t> Unsigned(const std::string& text, uint64_t max);
// A finite decimal number in [min, max] (when `aboveMin`, strictly above min); nan and inf fail.
std::optional<double> Real(const std::string& text, double min, double max, bool aboveMin = false);
// "WIDTHxHEIGHT" with both sides in [16, 16384].
bool Size(const std::string& text, int& width, int& height);

}  // namespace Rollway::NumberArgs
