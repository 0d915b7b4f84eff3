/*
 * Gathers the text keys in use, from the code's list and from the labels in the scene, and then
 * holds each language's file against that one set. The scene must therefore be built before the
 * call, or the keys of its labels go unchecked.
 */
#include "apps/rollway/LanguageFiles.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/I18NManager.h"
#include "platform/LanguageCheck.h"
#include "platform/LocalizationText.h"

namespace Rollway {

int CheckLanguageFiles(const Engine::Scene& scene) {
  using Corvel::Platform::I18NManager;
  namespace Check = Corvel::Platform::LanguageCheck;
  // A set, so a key used by several labels is checked once per language. Both calls must give
  // iterators into the same range.
  std::set<std::string> keys(Check::CodeKeys().begin(), Check::CodeKeys().end());
  scene.ForEachObject([&keys](const Engine::GameObject& object) {
    if (const auto* text = object.GetComponent<Corvel::Platform::LocalizationText>())
      keys.insert(text->key);
  });
  int problems = 0;
  for (std::string_view code : {I18NManager::english, I18NManager::chinese, I18NManager::chineseTW,
                                I18NManager::DE, I18NManager::ES, I18NManager::FR, I18NManager::JA,
                                I18NManager::KO, I18NManager::PT, I18NManager::RU}) {
    const std::string name = "i18n/" + std::string(code);
    const auto text = Engine::Resources::LoadText(name);  // warns by itself when missing
    if (!text) {
      // An unreadable file counts as one problem, however many keys it would hold; two such files
      // and three complaints about a third return 5.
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

}  // namespace Rollway
