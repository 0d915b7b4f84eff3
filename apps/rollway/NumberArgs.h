#pragma once
// The checks of the command line's typed values, as CLI11 validators: the whole text must be one
// plain decimal number, finite and inside the flag's range, or the flag is refused with the range
// in the message. A run can then never be endless by accident (a NaN or a huge frame count) nor
// start from a clock or seed that was silently wrapped. The validators also hand CLI11's
// conversion a canonical text ("007" becomes "7", so it is never read as octal; "+5" becomes "5").
#include <CLI/CLI.hpp>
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

// The number a text holds, read as the validators read it; nullopt for anything else ("1.5" as a
// whole number, "1e3" as one, " 7", "", "0x10", overflow, "nan", "inf").
std::optional<int64_t> ParseWhole(const std::string& text);
std::optional<uint64_t> ParseUnsigned(const std::string& text);
std::optional<double> ParseReal(const std::string& text);

// A whole number in [min, max].
CLI::Validator Whole(int64_t min, int64_t max);
// A whole number from 0 to max.
CLI::Validator Unsigned(uint64_t max);
// A finite decimal number in [min, max]; with `aboveMin`, strictly above min.
CLI::Validator Real(double min, double max, bool aboveMin = false);
// "WIDTHxHEIGHT" with both sides in [16, 16384].
CLI::Validator Size();
// Reads a text Size() accepted.
bool ParseSize(const std::string& text, int& width, int& height);
// A path that is not empty: an empty one would silently stand for the default.
CLI::Validator NonEmptyPath(const std::string& what);

}  // namespace Rollway::NumberArgs
