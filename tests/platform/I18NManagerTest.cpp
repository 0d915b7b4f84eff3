// Localization: the resource format, the choice of language, failures that must not stop the
// game, and the ten shipped resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "../engine/prefs/ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/I18NManager.h"

namespace {

using Corvel::Platform::I18NManager;

// A content folder of its own, a chosen device language and a fresh singleton per test; the log's
// warnings are collected.
class I18NTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown must put the previous one back before the
    // fixture is destroyed.
    previous = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
      if (level == Engine::Log::Level::Warn) warnings.emplace_back(line);
    });
    std::filesystem::create_directories(dir / "i18n");
    Engine::Resources::SetContentDir(dir.Path());
    // The manager is one per process; without this a test could get the instance, and the
    // dictionary, of the test before it.
    I18NManager::Reset();
  }
  // Content folder, language override, log sink and manager are shared by the whole process, so
  // each is put back here for the tests that follow.
  void TearDown() override {
    I18NManager::Reset();
    Engine::Resources::SetContentDir("");
    Engine::Resources::OverrideLanguage("");
    Engine::Log::SetSink(previous);
  }
  void Write(const std::string& code, const std::string& bytes) {
    // Binary mode writes line ends exactly as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the manager reads it.
    std::ofstream(dir / ("i18n/" + code + ".txt"), std::ios::binary) << bytes;
  }
  // Gives the manager as it would start on a device with this locale. The language is chosen once,
  // so the override comes first and the reset then makes the next Instance() choose again.
  I18NManager& For(const std::string& locale) {
    Engine::Resources::OverrideLanguage(locale);
    I18NManager::Reset();
    return I18NManager::Instance();
  }

  RollwayTest::ScratchDir dir;
  Engine::Log::Sink previous;
  std::vector<std::string> warnings;
};

// Parse needs only the text, so these cases run without the fixture's folder or language.
TEST(I18NParse, LinesOfExactlyOneEqualsSignAreEntriesTakenAsTheyStand) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  // A line counts only with a single equals sign: "a=b=c" is dropped whole, not split at the first
  // sign. Nothing is trimmed, so in a file with CRLF line ends "WIN=Sieg" gets the value "Sieg"
  // plus a carriage return.
  const Case cases[] = {
      {"plain entry", "WIN=Sieg", {{"WIN", "Sieg"}}},
      {"two equals signs", "a=b=c", {}},
      {"no equals sign", "just text", {}},
      {"empty text", "", {}},
      {"empty lines", "\n\n", {}},
      {"carriage return stays",
       "WIN=Sieg\r\nFAILED=Verloren\r\n",
       {{"WIN", "Sieg\r"}, {"FAILED", "Verloren\r"}}},
      {"no trimming", " WIN = Sieg ", {{" WIN ", " Sieg "}}},
      {"empty key and value", "=x\ny=", {{"", "x"}, {"y", ""}}},
      {"last line without line feed", "A=1\nB=2", {{"A", "1"}, {"B", "2"}}},
      {"placeholders kept", "LEVEL ^1=NIVEAU ^1", {{"LEVEL ^1", "NIVEAU ^1"}}},
  };
  for (const Case& c : cases) {
    const I18NManager::Parsed parsed = I18NManager::Parse(c.text);
    // The size is compared as well, because the lookups below would not notice an entry too many.
    EXPECT_EQ(parsed.entries.size(), c.entries.size()) << c.what;
    for (const auto& [key, value] : c.entries) {
      auto it = parsed.entries.find(key);
      ASSERT_NE(it, parsed.entries.end()) << c.what << ": " << key;
      EXPECT_EQ(it->second, value) << c.what;
    }
    EXPECT_TRUE(parsed.repeated.empty()) << c.what;
  }
}

TEST(I18NParse, ARepeatedKeyKeepsItsFirstValue) {
  const I18NManager::Parsed parsed = I18NManager::Parse("A=1\nB=2\nA=3\nA=4\nB=5");
  EXPECT_EQ(parsed.entries.at("A"), "1");
  EXPECT_EQ(parsed.entries.at("B"), "2");
  // One name is listed for each later occurrence, in the order of the text: A=3, A=4 and B=5 give
  // A, A, B.
  EXPECT_EQ(parsed.repeated, (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(I18NTest, TheDeviceLanguagePicksTheResource) {
  const std::string codes[] = {"Chinese", "ChineseTW", "English", "DE", "ES",
                               "FR",      "JA",        "KO",      "PT", "RU"};
  // Each resource holds its own code as a value, so the lookup below proves which file was loaded
  // and not just which language was named.
  for (const std::string& code : codes) Write(code, "WHICH=" + code + "\n");
  struct Case {
    const char* locale;
    const char* code;
    bool chinese;
  };
  // Region and encoding matter only for Chinese here: zh_CN gives Chinese, while zh_TW and a bare
  // zh give ChineseTW. A language without a resource, such as it_IT, and the plain C locale fall
  // back to English.
  const Case cases[] = {
      {"pt_BR.UTF-8", "PT", false},     {"it_IT.UTF-8", "English", false},
      {"zh_CN.UTF-8", "Chinese", true}, {"zh_TW", "ChineseTW", true},
      {"zh", "ChineseTW", true},        {"de_DE", "DE", false},
      {"es_MX", "ES", false},           {"fr_CA", "FR", false},
      {"ja_JP", "JA", false},           {"ko_KR", "KO", false},
      {"ru_RU", "RU", false},           {"C", "English", false},
  };
  for (const Case& c : cases) {
    I18NManager& i18n = For(c.locale);
    EXPECT_EQ(i18n.GetLanguage(), c.code) << c.locale;
    EXPECT_EQ(i18n.IsChinese(), c.chinese) << c.locale;
    EXPECT_EQ(i18n.GetValue("WHICH"), c.code) << c.locale;
  }
  // Every code chosen above has a file with no repeated key, so nothing should have been logged.
  EXPECT_TRUE(warnings.empty());
}

TEST_F(I18NTest, TheLanguageIsChosenOnceUntilReset) {
  Write("DE", "WIN=Sieg\n");
  Write("FR", "WIN=Victoire\n");
  EXPECT_EQ(For("de_DE").GetValue("WIN"), "Sieg");
  // Overridden without a reset, unlike in For(), so the existing instance must keep German.
  Engine::Resources::OverrideLanguage("fr_FR");
  EXPECT_EQ(I18NManager::Instance().GetValue("WIN"), "Sieg") << "same process, same language";
  I18NManager::Reset();
  EXPECT_EQ(I18NManager::Instance().GetValue("WIN"), "Victoire");
}

TEST_F(I18NTest, AKeyWithoutTranslationIsShownAsItIs) {
  Write("DE", "WIN=Sieg\n");
  I18NManager& i18n = For("de");
  EXPECT_EQ(i18n.GetValue("FAILED"), "FAILED");
  // The empty key follows the same rule: it has no entry, so it comes back as itself.
  EXPECT_EQ(i18n.GetValue(""), "");
  EXPECT_EQ(i18n.GetValue("WIN"), "Sieg");
}

TEST_F(I18NTest, AMissingResourceGivesAnEmptyDictionaryAndOneWarning) {
  I18NManager& i18n = For("ko_KR");  // no KO file in this content folder
  // The language stays KO although its file is missing; the manager does not switch to English,
  // and lookups return their keys.
  EXPECT_EQ(i18n.GetLanguage(), "KO");
  EXPECT_TRUE(i18n.dic.empty());
  EXPECT_EQ(i18n.GetValue("WIN"), "WIN");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("i18n/KO"), std::string::npos) << warnings[0];
  // A second lookup through Instance() must neither try the file again nor add a warning.
  I18NManager::Instance().GetValue("FAILED");
  EXPECT_EQ(warnings.size(), 1u) << "not loaded again at every lookup";
}

TEST_F(I18NTest, ARepeatedKeyKeepsTheFirstValueAndWarnsOnceNamingTheResource) {
  // Three lines repeat a key: WIN once and FAILED twice. The single warning names the first, WIN,
  // and counts the other two as "2 more".
  Write("RU", "WIN=ПОБЕДА\nWIN=other\nFAILED=ПОРАЖЕНИЕ\nFAILED=x\nFAILED=y\n");
  I18NManager& i18n = For("ru_RU");
  EXPECT_EQ(i18n.GetValue("WIN"), "ПОБЕДА");
  EXPECT_EQ(i18n.GetValue("FAILED"), "ПОРАЖЕНИЕ");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("i18n/RU"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("'WIN'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("2 more"), std::string::npos) << warnings[0];
}

// The resources shipped with the game: every language has every key the game's code and scene
// look up, in lines the parser takes, with the placeholders of the key.
TEST(ShippedResources, EveryLanguageTranslatesEveryKeyTheGameUses) {
  Engine::Resources::SetContentDir("");
  // The keys are the English wording itself, and ^1 marks the place of a value.
  const char* keys[] = {"NEW RECORD",
                        "FINISHED",
                        "WIN",
                        "FAILED",
                        "Not enough props to buy in the shop",
                        "Not enough Gems",
                        "Reward based video ad is not ready yet",
                        "PLAY",
                        "ENDLESS",
                        "STORE",
                        "SETTINGS",
                        "SOUND",
                        "MUSIC",
                        "VIBRATION",
                        "REVIVE",
                        "CONTINUE",
                        "NEXT",
                        "RESTART",
                        "FREE",
                        "CLAIM",
                        "DAY ^1",
                        "LEVEL ^1",
                        "TAP TO PLAY",
                        "SWIPE UP TO FLY",
                        "BEST ^1",
                        "RESULTS"};
  // English first: the others are compared with it.
  const std::string codes[] = {"English", "Chinese", "ChineseTW", "DE", "ES",
                               "FR",      "JA",      "KO",        "PT", "RU"};
  // Filled during the English pass and read in all later ones, so English has to stay first in the
  // list; otherwise the others would be compared with an empty list.
  std::vector<std::string> englishKeys;
  for (const std::string& code : codes) {
    auto text = Engine::Resources::LoadText("i18n/" + code);
    ASSERT_TRUE(text) << code;
    const I18NManager::Parsed parsed = I18NManager::Parse(*text);
    EXPECT_TRUE(parsed.repeated.empty()) << code;
    size_t lines = 0;
    // The comparison adds 0 or 1, which counts the line feeds. For the entries to match that
    // count, the last line must end in a line feed too, and a blank, malformed or repeated line
    // makes the test fail.
    for (char ch : *text) lines += ch == '\n';
    EXPECT_EQ(parsed.entries.size(), lines) << code << ": every line is an entry";
    // The parser keeps carriage returns, so one in a file would end up in the translated text.
    EXPECT_EQ(text->find('\r'), std::string::npos) << code;
    for (const char* key : keys) {
      auto it = parsed.entries.find(key);
      ASSERT_NE(it, parsed.entries.end()) << code << " lacks " << key;
      EXPECT_FALSE(it->second.empty()) << code << ": " << key;
      const bool keyHasMark = std::string_view(key).find("^1") != std::string_view::npos;
      // Checked both ways: "LEVEL ^1" must keep its mark in the translation, and "WIN" must not
      // gain one.
      EXPECT_EQ(it->second.find("^1") != std::string::npos, keyHasMark) << code << ": " << key;
    }
    if (code == "English") {
      for (const auto& [key, value] : parsed.entries) {
        // English maps each key to itself, the same text GetValue gives for a key without an
        // entry.
        EXPECT_EQ(key, value);
        englishKeys.push_back(key);
      }
    } else {
      // Keys are unique, so an equal count together with every English key being found means the
      // two sets are the same, with no extra key left over.
      EXPECT_EQ(parsed.entries.size(), englishKeys.size()) << code;
      for (const std::string& key : englishKeys) {
        EXPECT_TRUE(parsed.entries.count(key)) << code << " lacks " << key;
      }
      // A copy of the English file would pass the checks above, so one word known to differ in
      // every other language is compared.
      EXPECT_NE(parsed.entries.at("WIN"), "WIN") << code << " is translated";
    }
  }
}

}  // namespace
