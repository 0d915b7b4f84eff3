#pragma once
// The range each stored value may take, and the repair of a saved game whose values lie outside
// it (a tampered or foreign save). Every value is read back into its range at start, with one
// warning naming the key, so a bad value can never crash a start or be played with. A key that
// is absent is left alone: its owner reads it as 0 and knows what that means.
//
// To give a new stored value a range, add a line to the table in StoredValues.cpp. "{0}" in a key
// stands for a whole number (one key per ball skin, for example).
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace Corvel::Application::StoredValues {

struct Domain {
  std::string_view key;
  int32_t min;
  int32_t max;
};

constexpr int32_t kCountMax = std::numeric_limits<int32_t>::max();
// The highest level index a save may hold. Its track is as long as the endless run's, the longest
// the game plays with full position precision, and no player wins that many races: the next
// level's track alone takes hours.
constexpr int32_t kMaxLevel = 2999;

// Every stored value with a range.
const std::vector<Domain>& Domains();
// True when `key` is `pattern` with each "{0}" standing for one or more digits.
bool Matches(std::string_view pattern, std::string_view key);
// The range of `key`, or null when it has none.
const Domain* Find(std::string_view key);
// Puts every stored value that lies outside its range back to the nearest end of it, stores it
// and saves. Returns how many values were put back.
int Repair();

// Counting that stops at the ends instead of wrapping: `value` + `delta` kept within [min, max].
int32_t Add(int32_t value, int64_t delta, int32_t min = std::numeric_limits<int32_t>::min(),
            int32_t max = std::numeric_limits<int32_t>::max());

}  // namespace Corvel::Application::StoredValues
