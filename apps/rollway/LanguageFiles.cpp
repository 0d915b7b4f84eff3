#include "apps/rollway/LanguageFiles.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/LanguageCheck.h"
#include "platform/Languages.h"
#include "platform/LocalizationText.h"

namespace Rollway {

int CheckLanguageFiles(const Engine::Scene& scene) {
  namespace Check = Corvel::Platform::LanguageCheck;
  std::set<std::string> keys(Check::CodeKeys().begin(), Check::CodeKeys().end());
  scene.ForEachObject([&keys](const Engine::GameObject& object) {
    if (const auto* text = object.GetComponent<Corvel::Platform::LocalizationText>())
      keys.insert(text->key);
  });
  const Corvel::Platform::Languages languages = Corvel::Platform::Languages::Load();
  int problems = 0;
  for (const std::string& problem : languages.problems()) {
    Engine::Log::Warn(problem);
    ++problems;
  }
  for (const std::string& code : languages.codes()) {
    const std::string name = "i18n/" + code;
    const auto text = Engine::Resources::LoadText(name);  // warns by itself when missing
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
  const std::string code = languages.CodeFor(lang, &matched);
  if (matched) return true;
  Engine::Log::Warn("--lang '" + lang + "' names no language of the game; showing " + code +
                    " (languages: " + languages.List() + ", or a locale such as de_DE)");
  return false;
}

}  // namespace Rollway
