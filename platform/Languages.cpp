/*
 * Decides which language file serves a device locale. Loading gathers the file names and the JSON
 * table and passes both to a builder that touches no files; the builder checks each table line
 * against the names and records problems instead of failing. Locale tags are stored in lower case
 * with '_' as separator, and lookups bring the requested locale into the same form, so the two can
 * be compared directly. The table is not changed by lookups.
 */
#include "platform/Languages.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/resources/Resources.h"

namespace Corvel::Platform {
namespace {

constexpr const char* kFolder = "i18n";
constexpr const char* kTable = "i18n/locales";
// The language a table without a usable fallback line falls to, when its file is there.
constexpr const char* kDefaultFallback = "English";

// Changes ASCII letters only and ignores the process locale, so other bytes in a file name pass
// through as they are.
std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool All(std::string_view s, bool (*test)(char)) {
  // The empty string fails, although all_of alone would accept it.
  return !s.empty() && std::all_of(s.begin(), s.end(), test);
}
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> Parts(std::string_view locale) {
  // Starts with one empty part, so callers can use front() even for an empty locale. "pt_BR" gives
  // "pt" and "BR", and two separators in a row give an empty part between them.
  std::vector<std::string> parts(1);
  for (char c : locale) {
    if (c == '_' || c == '-')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Length and character class keep scripts and regions apart: "Hant" is a script, "BR" and "419"
// are regions, and no part can be both.
bool IsScript(std::string_view part) { return part.size() == 4 && All(part, IsLetter); }
bool IsRegion(std::string_view part) {
  return (part.size() == 2 && All(part, IsLetter)) || (part.size() == 3 && All(part, IsDigit));
}

// A table key as it is matched ("zh_hant"), or nullopt when it is no language with at most one
// script or region after it.
std::optional<std::string> TableKey(std::string_view key) {
  // "zh-Hant" becomes "zh_hant", while "zh_Hant_TW" has three parts and is refused.
  const std::vector<std::string> parts = Parts(key);
  const std::string& language = parts.front();
  if (language.size() < 2 || language.size() > 3 || !All(language, IsLetter)) return std::nullopt;
  if (parts.size() == 1) return Lowered(language);
  if (parts.size() == 2 && (IsScript(parts[1]) || IsRegion(parts[1])))
    return Lowered(language + "_" + parts[1]);
  return std::nullopt;
}

}  // namespace

Languages Languages::Load() {
  std::vector<std::string> codes = Engine::Resources::ListNames(kFolder, ".txt");
  const std::optional<std::string> text = Engine::Resources::LoadJson(kTable);
  // A table that could not be loaded is passed on as empty text, which the builder reports as
  // missing.
  Languages table = FromData(std::move(codes), text ? *text : std::string());
  const std::string file = Engine::Resources::PathOf(kTable, ".json");
  for (std::string& problem : table.problems_) problem = file + ": " + problem;
  return table;
}

Languages Languages::FromData(std::vector<std::string> codes, std::string_view localesJson) {
  Languages t;
  // The order also matters for the fallback below, which may take the first code.
  std::sort(codes.begin(), codes.end());
  t.codes_ = std::move(codes);
  auto known = [&t](const std::string& code) {
    return std::find(t.codes_.begin(), t.codes_.end(), code) != t.codes_.end();
  };
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object. Empty
  // text gives the same, so it is tested first to get its own message.
  const nlohmann::json doc = nlohmann::json::parse(localesJson, nullptr, false);
  if (localesJson.empty()) {
    t.problems_.push_back("missing: no locale chooses a language");
  } else if (!doc.is_object()) {
    t.problems_.push_back("not a JSON object");
  } else {
    // The string test has to come before known(), because converting another JSON type to a string
    // throws.
    if (auto f = doc.find("fallback"); f != doc.end() && f->is_string() && known(*f)) {
      t.fallback_ = f->get<std::string>();
    } else {
      t.problems_.push_back("/fallback: expected the name of a language file");
    }
    auto locales = doc.find("locales");
    if (locales == doc.end() || !locales->is_object()) {
      t.problems_.push_back("/locales: expected an object of locale: language");
    } else {
      for (const auto& [key, value] : locales->items()) {
        const std::optional<std::string> tag = TableKey(key);
        if (!tag) {
          t.problems_.push_back("/locales/" + key +
                                ": expected a locale such as \"de\", \"pt_BR\" or \"zh_Hant\"");
        } else if (!value.is_string() || !known(value.get<std::string>())) {
          t.problems_.push_back("/locales/" + key + ": " + value.dump() +
                                " names no language file (languages: " + t.List() + ")");
        } else if (!t.locales_.emplace(*tag, value.get<std::string>()).second) {
          t.problems_.push_back("/locales/" + key + ": given twice");
        }
      }
    }
  }
  if (t.fallback_.empty())
    t.fallback_ = known(kDefaultFallback) || t.codes_.empty() ? kDefaultFallback : t.codes_.front();
  return t;
}

std::string Languages::CodeFor(std::string_view locale, bool* matched) const {
  if (matched) *matched = true;
  // When neither mark occurs, the search gives npos and the whole locale is kept.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::string lowered = Lowered(locale);
  // File names are tried before the table, so a file named "DE" answers the locale "de" whatever
  // the table says about it.
  for (const std::string& code : codes_)
    if (lowered == Lowered(code)) return code;
  const std::vector<std::string> parts = Parts(locale);
  const std::string language = Lowered(parts.front());
  std::string script, region;
  // Parts that are neither script nor region are skipped, and a later part of the same kind
  // replaces an earlier one.
  for (size_t i = 1; i < parts.size(); ++i) {
    if (IsScript(parts[i])) script = Lowered(parts[i]);
    if (IsRegion(parts[i])) region = Lowered(parts[i]);
  }
  // The script decides when given, then the region, then the language alone.
  for (const std::string& tag :
       {script.empty() ? std::string() : language + "_" + script,
        region.empty() ? std::string() : language + "_" + region, language}) {
    if (tag.empty()) continue;
    if (auto it = locales_.find(tag); it != locales_.end()) return it->second;
  }
  if (matched) *matched = false;
  return fallback_;
}

bool Languages::SpokenIn(const std::string& code, std::string_view language) const {
  const std::string lowered = Lowered(language);
  for (const auto& [tag, value] : locales_) {
    // Compares the whole part before '_', so "zh" matches "zh_tw" and "zh" but not a longer
    // language code that starts with the same letters.
    if (value == code && tag.substr(0, tag.find('_')) == lowered) return true;
  }
  return false;
}

std::vector<std::string> Languages::FallbackFirst() const {
  std::vector<std::string> out;
  // The fallback may have no file, as when there are no languages at all; then it is left out of
  // the list.
  if (std::find(codes_.begin(), codes_.end(), fallback_) != codes_.end()) out.push_back(fallback_);
  for (const std::string& code : codes_)
    if (code != fallback_) out.push_back(code);
  return out;
}

std::string Languages::List() const {
  std::string out;
  for (const std::string& code : codes_) out += (out.empty() ? "" : ", ") + code;
  return out.empty() ? "none" : out;
}

}  // namespace Corvel::Platform
