/*
 * Passes every call on to the engine's one preference store, with booleans and counters built from
 * GetInt and SetInt.
 */
#include "framework/Storage.h"

#include "engine/prefs/Prefs.h"

namespace Corvel {
namespace {

// Wrapping addition: a counter pushed past the 32-bit limit wraps as the stored type does.
int32_t WrappingAdd(int32_t a, int64_t b) {
  // The sum is formed in 64 bits, where it cannot overflow, then narrowed: 2147483647 + 1 becomes
  // -2147483648.
  return static_cast<int32_t>(static_cast<int64_t>(a) + b);
}

}  // namespace

int32_t Storage::GetInt(std::string_view index) { return Engine::Prefs::Instance().GetInt(index); }

void Storage::SetInt(std::string_view index, int32_t value) {
  Engine::Prefs::Instance().SetInt(index, value);
}

bool Storage::GetBool(std::string_view index) { return GetInt(index) == 1; }

void Storage::SetBool(std::string_view index, bool value) { SetInt(index, value ? 1 : 0); }

void Storage::IncreaseInt(std::string_view index, int32_t value) {
  SetInt(index, WrappingAdd(GetInt(index), value));
}

void Storage::DecreaseInt(std::string_view index, int32_t value) {
  // Widened before negating, because -2147483648 has no positive 32-bit counterpart: taking it
  // from 0 gives 2147483648, which wraps to -2147483648.
  SetInt(index, WrappingAdd(GetInt(index), -static_cast<int64_t>(value)));
}

std::vector<std::string> Storage::Keys() { return Engine::Prefs::Instance().Keys(); }

void Storage::Save() { Engine::Prefs::Instance().Save(); }

void Storage::Clear() { Engine::Prefs::Instance().DeleteAll(); }

bool Storage::SaveFailing() { return Engine::Prefs::Instance().SaveFailing(); }

bool Storage::TakeRecoveryNotice() { return Engine::Prefs::Instance().TakeRecoveryNotice(); }

Storage::Transaction::Transaction() { Engine::Prefs::Instance().BeginBatch(); }

// Ends the batch however the scope is left, early return included, so each BeginBatch gets its
// EndBatch.
Storage::Transaction::~Transaction() { Engine::Prefs::Instance().EndBatch(); }

}  // namespace Corvel
