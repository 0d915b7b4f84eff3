#pragma once
// The game's persistent integer store, over the engine's preference store. Every value is a
// signed 32-bit integer under a string key; booleans are 1 and 0; an absent key reads 0.
// SetInt changes memory only: Save makes the changes durable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvel {

class Storage {
 public:
  static int32_t GetInt(std::string_view index);
  static void SetInt(std::string_view index, int32_t value);
  // True only for a stored 1; any other value, absent included, is false.
  static bool GetBool(std::string_view index);
  static void SetBool(std::string_view index, bool value);
  // Adds or subtracts `value`; the sum wraps around at the 32-bit limits.
  static void IncreaseInt(std::string_view index, int32_t value);
  static void DecreaseInt(std::string_view index, int32_t value);
  // Every stored key (for checks over all stored values).
  static std::vector<std::string> Keys();
  // Writes the changed values to persistent storage now.
  static void Save();
  // Deletes every stored key.
  static void Clear();
  // Whether the last save failed: the changes wait in memory and every later save retries.
  static bool SaveFailing();
  // True once after the saved progress was found damaged and what could be read of it kept.
  static bool TakeRecoveryNotice();

  // While one lives, Save only notes that a save is wanted; the outermost one saves once as it
  // goes. Coins paid and what they buy are made durable together or not at all:
  //   { Storage::Transaction t; counter->BuyFly(2); counter->OnCoin(-100); counter->Save(); }
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };
};

}  // namespace Corvel
