#pragma once
// Player-facing texts by key, in the device's language. The singleton picks the language once, at
// first use, from the languages the content has (see Languages.h), loads the text resource
// "i18n/<code>" and answers lookups; a key without a translation is shown as it is, so the
// English keys double as the English texts.
//
// Resource format: the text is cut into lines at every line feed, and each line at every '='. A
// line that yields exactly two parts is an entry (key, value), both kept byte for byte (a carriage
// return before the line feed stays at the end of the value). Every other line is ignored.
//
// A missing or unreadable resource leaves the dictionary empty (the resource loader logs one
// warning); a key given twice keeps its first value and the resource gets one warning.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvel::Platform {

class I18NManager {
 public:
  using Dictionary = std::unordered_map<std::string, std::string>;

  // What parsing one resource gives: its entries, and the keys that came again after their first
  // entry (in the order met), whose later values were dropped.
  struct Parsed {
    Dictionary entries;
    std::vector<std::string> repeated;
  };

  // The singleton, made on first use.
  static I18NManager& Instance();
  // Forgets the singleton: the next Instance() chooses the language and loads again.
  static void Reset();

  // Splits a resource text into entries as described above.
  static Parsed Parse(std::string_view text);

  // The translation of `key`, or `key` itself when there is none.
  std::string GetValue(const std::string& key) const;
  bool IsChinese() const { return isChinese; }
  const std::string& GetLanguage() const { return language; }

  std::string language;
  bool isChinese = false;
  Dictionary dic;

 private:
  I18NManager();
  void Load();

  static std::unique_ptr<I18NManager> instance;
};

}  // namespace Corvel::Platform
