// Every text the screen layouts mark as translated has a line in every language resource.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "application/content/GameContent.h"
#include "application/scene/GameScene.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/I18NManager.h"
#include "platform/LanguageCheck.h"
#include "platform/Languages.h"
#include "platform/LocalizationText.h"
#include "tests/application/GameFixture.h"

namespace {

// Walks the layout tree depth first and gathers the "text" of each object whose "key" is true. The
// walk goes on into the children of a marked object too, so a label nested in another is found as
// well. An object without "key" counts as unmarked, strings and numbers end the recursion, and the
// set keeps a text used by several labels once.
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
  // With no keys the loops below would have nothing to compare and the test would pass without
  // checking a single line.
  ASSERT_FALSE(keys.empty());
  const auto languages = Corvel::Platform::Languages::Load();
  for (const std::string& code : languages.codes()) {
    const auto text = Engine::Resources::LoadText("i18n/" + code);
    // A language whose file does not load ends the test here, since the next line dereferences the
    // text. A missing key is only an EXPECT, so one run lists the gaps of every language that was
    // read.
    ASSERT_TRUE(text) << code;
    const auto parsed = Corvel::Platform::I18NManager::Parse(*text);
    for (const std::string& key : keys)
      EXPECT_TRUE(parsed.entries.count(key)) << code << ": " << key;
  }
}

}  // namespace

namespace Corvel::Application::Testing {
namespace {

// The keys the content check reads from the data are the keys the built game's labels look up,
// so `--check-content` can check the language files without building the scene.
class UiTextKeysOfTheGame : public GameFixture {
 protected:
  UiTextKeysOfTheGame() : GameFixture(3) {}
};

TEST_F(UiTextKeysOfTheGame, TheDataNamesEveryKeyTheBuiltScreensLookUp) {
  Engine::Scene scene;
  SceneData::BuildGameScene(scene);
  std::set<std::string> built;
  scene.ForEachObject([&built](const Engine::GameObject& object) {
    if (const auto* text = object.GetComponent<Platform::LocalizationText>())
      built.insert(text->key);
  });
  std::set<std::string> named = SceneData::UiTextKeys();
  // Keys that come from code have no marked element in the data, so they are let through here. The
  // last loop goes over the data's keys alone, so a code key that no built label uses does not
  // fail the test.
  for (const std::string& key : Platform::LanguageCheck::CodeKeys()) named.insert(key);
  for (const std::string& key : built)
    EXPECT_TRUE(named.count(key))
        << key << " is looked up but its ui.json element is not marked \"key\": true";
  for (const std::string& key : SceneData::UiTextKeys())
    EXPECT_TRUE(built.count(key)) << "no label looks up " << key;
}

}  // namespace
}  // namespace Corvel::Application::Testing
