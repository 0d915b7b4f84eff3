/*
 * Holds one dictionary of texts that is filled when the singleton is first asked for. Loading
 * settles the language first, then reads the resource of that name, parses it and replaces the
 * dictionary; lookups afterwards only read it. Problems on the way are logged as warnings and
 * never stop the load.
 */
#include "platform/I18NManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/LanguageCheck.h"
#include "platform/Languages.h"

namespace Corvel::Platform {

std::unique_ptr<I18NManager> I18NManager::instance;

I18NManager& I18NManager::Instance() {
  if (!instance) {
    // The constructor is private, so std::make_unique could not call it.
    instance.reset(new I18NManager());
    instance->Load();
  }
  return *instance;
}

// References handed out by Instance() before this call dangle afterwards, so callers must fetch a
// new one.
void I18NManager::Reset() { instance.reset(); }

I18NManager::I18NManager() = default;

void I18NManager::Load() {
  const Languages languages = Languages::Load();
  for (const std::string& problem : languages.problems()) Engine::Log::Warn(problem);
  language = languages.CodeFor(Engine::Resources::DeviceLanguage());
  // Decided by the locale table, not by the code's name: with "zh_TW" mapped to "ChineseTW", that
  // code counts as Chinese too.
  isChinese = languages.SpokenIn(language, "zh");

  const std::string name = "i18n/" + language;
  // The loader warns by itself when the resource is missing or unreadable; the texts are then
  // shown untranslated.
  std::optional<std::string> text = Engine::Resources::LoadText(name);
  // The language and the Chinese flag are already set at this point; only the dictionary stays
  // empty.
  if (!text) return;

  if (const size_t bad = LanguageCheck::FirstInvalidUtf8(*text); bad != std::string::npos) {
    Engine::Log::Warn("text resource '" + Engine::Resources::PathOf(name, ".txt") +
                      "' is not UTF-8 text (byte " + std::to_string(bad) +
                      "); texts may show wrongly (rollway --check-content lists the problems)");
  }
  Parsed parsed = Parse(*text);
  dic = std::move(parsed.entries);
  if (!parsed.repeated.empty()) {
    std::string message = "text resource '" + Engine::Resources::PathOf(name, ".txt") + "': key '" +
                          parsed.repeated.front() + "' is given more than once";
    if (parsed.repeated.size() > 1) {
      message += " (and " + std::to_string(parsed.repeated.size() - 1) + " more repeated key" +
                 (parsed.repeated.size() > 2 ? "s" : "") + ")";
    }
    message += "; the first value of each is kept";
    Engine::Log::Warn(message);
  }
}

I18NManager::Parsed I18NManager::Parse(std::string_view text) {
  Parsed out;
  size_t start = 0;
  // The comparison includes the end, so a text ending in a line feed yields one last empty line,
  // which has no '=' and is dropped. The step to end + 1 then ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    const size_t eq = line.find('=');
    // "A=" is an entry with an empty value, while "A=B=C" is no entry.
    if (eq != std::string_view::npos && line.find('=', eq + 1) == std::string_view::npos) {
      std::string key(line.substr(0, eq));
      auto [it, added] = out.entries.try_emplace(key, line.substr(eq + 1));
      // A key met three times is listed twice, once for each dropped value.
      if (!added) out.repeated.push_back(std::move(key));
    }
    start = end + 1;
  }
  return out;
}

std::string I18NManager::GetValue(const std::string& key) const {
  auto it = dic.find(key);
  return it == dic.end() ? key : it->second;
}

}  // namespace Corvel::Platform
