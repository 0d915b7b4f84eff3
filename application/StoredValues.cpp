/*
 * Holds the table of allowed ranges for saved values and pulls stray ones back into it. Repair
 * walks the keys present in storage, Find looks each one up through Matches, and a value outside
 * its range is clamped, logged and written back. Add applies the same kind of limit to arithmetic
 * and touches no storage.
 */
#include "application/StoredValues.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "application/Counter.h"
#include "application/screens/Promotion.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/Storage.h"

namespace Corvel::Application::StoredValues {
// Both views are local copies, eaten from the front in step. "{0}" takes the whole run of digits:
// "ball{0}.on" matches "ball12.on" but not "ball.on". A pattern with a digit right after "{0}" can
// therefore never match.
bool Matches(std::string_view pattern, std::string_view key) {
  constexpr std::string_view kNumber = "{0}";
  while (!pattern.empty()) {
    if (pattern.substr(0, kNumber.size()) == kNumber) {
      size_t digits = 0;
      while (digits < key.size() && std::isdigit(static_cast<unsigned char>(key[digits]))) ++digits;
      if (digits == 0) return false;
      pattern.remove_prefix(kNumber.size());
      key.remove_prefix(digits);
      continue;
    }
    if (key.empty() || key.front() != pattern.front()) return false;
    pattern.remove_prefix(1);
    key.remove_prefix(1);
  }
  // Leftover text in the key means it is longer than the pattern, which is no match.
  return key.empty();
}

const std::vector<Domain>& Domains() {
  using C = Counter;
  // Built on the first call and kept for the life of the program, so pointers from Find stay
  // valid. The keys are views, so their text must last as long.
  static const std::vector<Domain> domains = {
      {C::kCurrency, 0, kCountMax},
      {C::kGames, 0, kCountMax},
      {C::kTrackCurrent, 0, kMaxLevel},
      {C::kTrackMax, 0, kMaxLevel},
      {C::kTutorial, 0, kCountMax},
      {C::kShield, 0, kCountMax},
      {C::kFly, 0, kCountMax},
      {C::kMaxDistance, 0, kCountMax},
      {C::kPassLv, 0, kCountMax},
      {C::kAwardLv, 3, 5},  // absent (0) means "not set yet": the counter sets 3
      {C::kLvRewardCount, 0, kCountMax},
      {C::kRewardDistance, 0, kCountMax},
      {C::kDisRewardCount, 0, kCountMax},
      {Screens::Promotion::kTime, 0, kCountMax},
      {Screens::Promotion::kIndex, 0, 7},
      {"promotion.cvDay", 0, kCountMax},
  };
  return domains;
}

// The first match wins, so an exact key must stand before a pattern that also covers it.
const Domain* Find(std::string_view key) {
  for (const Domain& d : Domains())
    if (Matches(d.key, key)) return &d;
  return nullptr;
}

namespace {
// The saved-progress file the values came from, for messages about them.
std::string StoreName() {
  const std::string& path = Engine::Prefs::Instance().Path();
  return path.empty() ? std::string("saved progress (in memory)") : "'" + path + "'";
}
}  // namespace

// A stored 12 for Promotion::kIndex becomes 7, and a negative currency becomes 0.
int Repair() {
  int repaired = 0;
  for (const std::string& key : Storage::Keys()) {
    const Domain* domain = Find(key);
    if (!domain) continue;
    const int32_t value = Storage::GetInt(key);
    const int32_t fixed = std::clamp(value, domain->min, domain->max);
    if (fixed == value) continue;
    Engine::Log::Warn(StoreName() + ": saved value '" + key + "' = " + std::to_string(value) +
                      " lies outside " + std::to_string(domain->min) + " to " +
                      std::to_string(domain->max) + "; set to " + std::to_string(fixed));
    Storage::SetInt(key, fixed);
    ++repaired;
  }
  // One save covers all the corrections, and a run that changed nothing writes nothing.
  if (repaired > 0) Storage::Save();
  return repaired;
}

// The sum is formed in 64 bits: 2147483647 plus 1 is 2147483648 there, then clamped back to
// 2147483647. min must not exceed max.
int32_t Add(int32_t value, int64_t delta, int32_t min, int32_t max) {
  const int64_t sum = static_cast<int64_t>(value) + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, min, max));
}

}  // namespace Corvel::Application::StoredValues
