/*
 * Checks the game's language files as a whole and a single requested language on its own, both
 * against a freshly loaded locale table. Findings go to the log as warnings, and the caller gets a
 * count or a yes/no to act on.
 */
#include "apps/rollway/LanguageFiles.h"

#include <set>
#include <string>

#include "application/content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/LanguageCheck.h"
#include "platform/Languages.h"

namespace Rollway {

int CheckLanguageFiles() {
  namespace Check = Corvel::Platform::LanguageCheck;
  std::set<std::string> keys = Corvel::Application::SceneData::UiTextKeys();
  // One set holds both sources of keys, so a key used by the screens and the code is checked once.
  keys.insert(Check::CodeKeys().begin(), Check::CodeKeys().end());
  const Corvel::Platform::Languages languages = Corvel::Platform::Languages::Load();
  int problems = 0;
  for (const std::string& problem : languages.problems()) {
    Engine::Log::Warn(problem);
    ++problems;
  }
  for (const std::string& code : languages.codes()) {
    const std::string name = "i18n/" + code;
    const auto text = Engine::Resources::LoadText(name);  // warns by itself when missing
    // A file that can't be loaded counts as one problem, and the remaining languages are still
    // checked.
    if (!text) {
      ++problems;
      continue;
    }
    for (const std::string& problem :
         Check::Check(Engine::Resources::PathOf(name, ".txt"), *text, keys)) {
      Engine::Log::Warn(problem);
      ++problems;
    }
  }
  return problems;
}

bool CheckLanguageOption(const std::string& lang) {
  const Corvel::Platform::Languages languages = Corvel::Platform::Languages::Load();
  bool matched = false;
  // A code comes back even without a match, and the warning names it as the language shown
  // instead.
  const std::string code = languages.CodeFor(lang, &matched);
  if (matched) return true;
  Engine::Log::Warn("--lang '" + lang + "' names no language of the game; showing " + code +
                    " (languages: " + languages.List() + ", or a locale such as de_DE)");
  return false;
}

}  // namespace Rollway
