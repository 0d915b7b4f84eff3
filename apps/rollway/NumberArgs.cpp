/*
 * Reads numbers through one shared parser that accepts a text only when all of it is used up; the
 * public functions then add their range checks. A refusal is an empty result, or false for a size,
 * and the caller words the message.
 */
#include "apps/rollway/NumberArgs.h"

#include <charconv>
#include <cmath>

namespace Rollway::NumberArgs {
namespace {

template <typename T>
std::optional<T> Parse(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars takes no leading '+'; it is accepted as people write it.
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  // Catches the empty text and a lone "+".
  if (begin == end) return std::nullopt;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // Reading stops at the first character that does not fit, so "12px" gives 12 with the pointer
  // short of the end, and is refused.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> Whole(const std::string& text, int64_t min, int64_t max) {
  const auto v = Parse<int64_t>(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<uint64_t> Unsigned(const std::string& text, uint64_t max) {
  if (!text.empty() && text[0] == '-') return std::nullopt;
  const auto v = Parse<uint64_t>(text);
  if (!v || *v > max) return std::nullopt;
  return v;
}

std::optional<double> Real(const std::string& text, double min, double max, bool aboveMin) {
  const auto v = Parse<double>(text);
  // NaN compares false with both limits and would slip through the range checks, hence the test
  // for finite.
  if (!v || !std::isfinite(*v) || *v < min || *v > max || (aboveMin && *v <= min))
    return std::nullopt;
  return v;
}

bool Size(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto w = Whole(text.substr(0, x), 16, 16384);
  // Only the first x splits the text: "540x960x2" leaves "960x2" here, which is refused.
  const auto h = Whole(text.substr(x + 1), 16, 16384);
  if (!w || !h) return false;
  // Written only once both sides are good, so a refused text leaves the caller's size as it was.
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

}  // namespace Rollway::NumberArgs
