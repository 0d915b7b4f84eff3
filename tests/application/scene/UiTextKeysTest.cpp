// Every text the screen layouts mark as translated has a line in every language resource.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/resources/Resources.h"
#include "platform/I18NManager.h"
#include "platform/Languages.h"

namespace {

void CollectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
  if (node.is_object()) {
    if (node.value("key", false) && node.contains("text"))
      keys.insert(node["text"].get<std::string>());
    for (const auto& [name, child] : node.items()) CollectKeys(child, keys);
  } else if (node.is_array()) {
    for (const auto& child : node) CollectKeys(child, keys);
  }
}

TEST(UiTextKeys, EveryTranslatedLabelHasItsLineInEveryLanguage) {
  Engine::Resources::SetContentDir("");
  const auto ui = Engine::Resources::LoadJson("ui");
  ASSERT_TRUE(ui);
  std::set<std::string> keys;
  CollectKeys(nlohmann::json::parse(*ui), keys);
  ASSERT_FALSE(keys.empty());
  const auto languages = Corvel::Platform::Languages::Load();
  for (const std::string& code : languages.codes()) {
    const auto text = Engine::Resources::LoadText("i18n/" + code);
    ASSERT_TRUE(text) << code;
    const auto parsed = Corvel::Platform::I18NManager::Parse(*text);
    for (const std::string& key : keys)
      EXPECT_TRUE(parsed.entries.count(key)) << code << ": " << key;
  }
}

}  // namespace
