/*
 * Turns typed text into numbers and wraps those parsers as CLI11 validators. The syntax is settled
 * first, by SplitWhole for whole numbers and IsDecimal for real ones, and only then is the text
 * converted, so the conversions never meet spaces, hexadecimal or trailing characters. The parsers
 * answer with nullopt or false, which the validators turn into a message holding the accepted
 * range and the text as typed. An empty message is how a CLI11 validator accepts a value.
 */
#include "apps/rollway/NumberArgs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace Rollway::NumberArgs {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one leading sign; the sign and the digits without their leading zeros.
bool SplitWhole(const std::string& text, bool& negative, std::string& digits) {
  size_t i = 0;
  negative = false;
  // The increment steps past either sign, while only '-' sets the flag.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (!IsDigit(text[k])) return false;
  while (i + 1 < text.size() && text[i] == '0') ++i;
  // The last digit is always kept, so "000" gives "0" and the result is never empty.
  digits = text.substr(i);
  return true;
}

// A plain decimal number: sign, digits with at most one point (a digit on one side at least),
// and an optional exponent. Nothing else: no spaces, no hexadecimal, no "nan" or "inf".
bool IsDecimal(const std::string& t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  // Digits on both sides of the point share one count: "5." and ".5" pass, while "." and "+" are
  // refused here.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
    // An exponent mark needs digits of its own, so "1e" and "1e+" are refused.
    if (exponent == 0) return false;
  }
  return i == t.size();
}

std::string Shown(double v) {
  // Fifteen significant digits with sign, point and exponent take at most 22 characters, so the
  // buffer can't cut a value short.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string Got(const std::string& text) { return ", got '" + text + "'"; }

}  // namespace

std::optional<int64_t> ParseWhole(const std::string& text) {
  bool negative = false;
  std::string digits;
  if (!SplitWhole(text, negative, digits)) return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // Only digits are left by now, so an error here means the number doesn't fit in 64 bits.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  constexpr uint64_t kMax = static_cast<uint64_t>(INT64_MAX);
  // The negative side reaches one further: 9223372036854775808 is accepted only with a minus sign.
  if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  if (!negative) return static_cast<int64_t>(magnitude);
  // The magnitude of INT64_MIN has no positive int64_t counterpart to negate, so that value is
  // returned directly.
  return magnitude == kMax + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
}

std::optional<uint64_t> ParseUnsigned(const std::string& text) {
  bool negative = false;
  std::string digits;
  // Any minus sign is refused, even in "-0", while "+5" passes.
  if (!SplitWhole(text, negative, digits) || negative) return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseReal(const std::string& text) {
  if (!IsDecimal(text)) return std::nullopt;
  // A stream in the classic locale reads the point as a point whatever the user's locale is.
  std::istringstream in(text[0] == '+' ? text.substr(1) : text);
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  // A well-formed text can still be too large for a double: "1e999" is refused here.
  if (in.fail() || !std::isfinite(value)) return std::nullopt;
  return value;
}

CLI::Validator Whole(int64_t min, int64_t max) {
  // The range text is built once and captured by value, since the validator is used after this
  // function has returned.
  const std::string range =
      "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) {
        const auto v = ParseWhole(text);
        if (!v || *v < min || *v > max) return "expected " + range + Got(text);
        text = std::to_string(*v);
        return std::string();
      },
      "in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
}

CLI::Validator Unsigned(uint64_t max) {
  const std::string range = "a whole number from 0 to " + std::to_string(max);
  return CLI::Validator(
      [max, range](std::string& text) {
        const auto v = ParseUnsigned(text);
        if (!v || *v > max) return "expected " + range + Got(text);
        text = std::to_string(*v);
        return std::string();
      },
      "in [0, " + std::to_string(max) + "]");
}

CLI::Validator Real(double min, double max, bool aboveMin) {
  const std::string range = aboveMin ? "a number above " + Shown(min) + " and up to " + Shown(max)
                                     : "a number from " + Shown(min) + " to " + Shown(max);
  return CLI::Validator(
      [min, max, aboveMin, range](std::string& text) {
        const auto v = ParseReal(text);
        // With `aboveMin` the lower bound itself is refused: for 0 to 10, "0" fails and "10"
        // passes. The text is left as typed.
        if (!v || *v < min || *v > max || (aboveMin && *v <= min))
          return "expected " + range + Got(text);
        return std::string();
      },
      std::string(aboveMin ? "in (" : "in [") + Shown(min) + ", " + Shown(max) + "]");
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // The split is at the first x, so "540x960x2" leaves "960x2" as the height, which ParseWhole
  // refuses.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto w = ParseWhole(text.substr(0, x));
  const auto h = ParseWhole(text.substr(x + 1));
  // The range is checked before the casts, so both values fit an int, and on failure the caller's
  // width and height stay untouched.
  if (!w || !h || *w < 16 || *w > 16384 || *h < 16 || *h > 16384) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

CLI::Validator Size() {
  return CLI::Validator(
      [](std::string& text) {
        // The parsed sides are dropped here: the validator only accepts or refuses, and ParseSize
        // is called again to obtain them.
        int w = 0, h = 0;
        if (!ParseSize(text, w, h))
          return "expected WIDTHxHEIGHT with each side from 16 to 16384, e.g. 540x960" + Got(text);
        return std::string();
      },
      "");
}

CLI::Validator NonEmptyPath(const std::string& what) {
  return CLI::Validator(
      [what](std::string& text) {
        return text.empty() ? "expected " + what + ", got an empty path" : std::string();
      },
      "");
}

}  // namespace Rollway::NumberArgs
