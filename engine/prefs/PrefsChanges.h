#pragma once
// Changes to the preference store waiting to be written: values by key, sorted, each key once,
// and whether every stored row goes first (DeleteAll). The entries keep their room when the list
// is cleared, so filling it again with the keys of the last saves allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PrefsChanges {
 public:
  struct Entry {
    std::string key;
    int32_t value = 0;
  };

  bool Empty() const { return used_ == 0 && !wipe_; }
  void Clear() {
    used_ = 0;
    wipe_ = false;
  }
  // Every stored row goes, and every change put before with it.
  void Wipe() {
    used_ = 0;
    wipe_ = true;
  }
  void Put(std::string_view key, int32_t value);
  // Adds what `older` (changes made before these) holds and these do not: a commit that failed
  // goes back under the changes made since. A wipe among these drops all of `older`.
  void PutUnder(const PrefsChanges& older);

  bool wipe() const { return wipe_; }
  size_t size() const { return used_; }
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + used_; }
  // The entry of `key`, or null.
  const Entry* Find(std::string_view key) const;

 private:
  // Where `key` is or would go among the entries in use.
  size_t LowerBound(std::string_view key) const;

  std::vector<Entry> entries_;  // the first used_ are in use; the rest keep their room
  size_t used_ = 0;
  bool wipe_ = false;
};

}  // namespace Engine
