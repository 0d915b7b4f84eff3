#pragma once
// The languages the game can show, as its content has them: every file `i18n/<Name>.txt` is one
// language (its name is the language's code), and `i18n/locales.json` says which locales choose
// which language and which language every other locale gets:
//   {"fallback": "English", "locales": {"de": "DE", "zh_TW": "ChineseTW", "zh": "Chinese"}}
// A locale is matched most precise first: language and script ("zh_Hant"), language and region
// ("zh_TW", "pt_BR"), then the language alone ("zh"); '-' works like '_', letter case does not
// matter, and a codeset or modifier ("pt_BR.UTF-8", "sr_RS@latin") is dropped. A language's own
// code (any letter case) chooses it too, so `--lang DE` and a new language without a locale line
// work alike.
//
// Nothing here stops the game: a problem of the table (a locale naming no language file, a broken
// locales.json) is listed in `problems`, and the locale falls to the fallback language.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvel::Platform {

class Languages {
 public:
  // Reads the table of the current content folder.
  static Languages Load();
  // A table from the names of the language files and the text of locales.json (for tests).
  static Languages FromData(std::vector<std::string> codes, std::string_view localesJson);

  // The language files present, sorted by name.
  const std::vector<std::string>& codes() const { return codes_; }
  // The codes with the fallback first (the one the others are compared with).
  std::vector<std::string> FallbackFirst() const;
  // The language of every locale the table does not name.
  const std::string& fallback() const { return fallback_; }
  // What is wrong with the table, each a line naming the file.
  const std::vector<std::string>& problems() const { return problems_; }

  // The language for `locale`; `matched` (when given) tells whether the locale chose it, or
  // whether it is only the fallback.
  std::string CodeFor(std::string_view locale, bool* matched = nullptr) const;
  // Whether some locale of `language` ("zh") chooses `code`.
  bool SpokenIn(const std::string& code, std::string_view language) const;
  // "Chinese, ChineseTW, DE, ..." for messages.
  std::string List() const;

 private:
  std::vector<std::string> codes_;
  std::string fallback_;
  std::map<std::string, std::string> locales_;  // normalised locale tag -> code
  std::vector<std::string> problems_;
};

}  // namespace Corvel::Platform
