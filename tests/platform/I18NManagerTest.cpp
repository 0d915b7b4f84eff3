// Localization: the resource format, the choice of language, failures that must not stop the
// game, and the shipped resources.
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
#include "platform/Languages.h"

namespace {

using Corvel::Platform::I18NManager;

// A content folder of its own, a chosen device language and a fresh singleton per test; the log's
// warnings are collected.
class I18NTest : public ::testing::Test {
 protected:
  // The sink goes in first, so a warning raised by any later step is already collected. Reset
  // comes last: the next Instance() then loads from this test's folder and not from what an
  // earlier test left behind.
  void SetUp() override {
    // SetSink hands back the sink it replaces, which TearDown needs. The lambda holds this, so it
    // must not stay installed once the fixture is gone. The line arrives as a view and is stored
    // as a string of its own.
    previous = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
      if (level == Engine::Log::Level::Warn) warnings.emplace_back(line);
    });
    // An ofstream creates no folders, so without this Write and Locales would fail silently.
    std::filesystem::create_directories(dir / "i18n");
    Engine::Resources::SetContentDir(dir.Path());
    I18NManager::Reset();
  }
  // Opening the file truncates it, so a second call in the same test replaces the table. The
  // temporary stream closes at the end of the statement, and the file is complete when this
  // returns.
  void Locales(const std::string& json) {
    std::ofstream(dir / "i18n/locales.json", std::ios::binary) << json;
  }
  // The content folder, language override and sink are global, so they are put back for the tests
  // that follow. The sink goes last, while the warnings list it writes to still exists.
  void TearDown() override {
    I18NManager::Reset();
    Engine::Resources::SetContentDir("");
    Engine::Resources::OverrideLanguage("");
    Engine::Log::SetSink(previous);
  }
  // Binary mode keeps line ends as given on platforms that would otherwise turn a line feed into a
  // carriage return and line feed, which the parser would keep in the value.
  void Write(const std::string& code, const std::string& bytes) {
    std::ofstream(dir / ("i18n/" + code + ".txt"), std::ios::binary) << bytes;
  }
  // Setting the language is not enough once an instance has loaded, so Reset follows and
  // Instance() chooses again. Use the result before the next call to For.
  I18NManager& For(const std::string& locale) {
    Engine::Resources::OverrideLanguage(locale);
    I18NManager::Reset();
    return I18NManager::Instance();
  }

  RollwayTest::ScratchDir dir;
  Engine::Log::Sink previous;
  // Holds warnings only; other log levels are dropped by the sink.
  std::vector<std::string> warnings;
};

// Each text is parsed without files or a singleton. A line with no equals sign, or with more than
// one, is dropped without an error and without counting as repeated.
TEST(I18NParse, LinesOfExactlyOneEqualsSignAreEntriesTakenAsTheyStand) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  // The split is at the sign and nothing is trimmed: " WIN = Sieg " gives the key " WIN " with
  // both spaces. An empty side is allowed, so "=x" is an entry whose key is empty.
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
    // The loop below only looks up expected entries; this size check is what catches an extra one.
    EXPECT_EQ(parsed.entries.size(), c.entries.size()) << c.what;
    for (const auto& [key, value] : c.entries) {
      auto it = parsed.entries.find(key);
      // An ASSERT, because the iterator is dereferenced next.
      ASSERT_NE(it, parsed.entries.end()) << c.what << ": " << key;
      EXPECT_EQ(it->second, value) << c.what;
    }
    EXPECT_TRUE(parsed.repeated.empty()) << c.what;
  }
}

// One element is added to repeated for each dropped line, in file order: A=3, A=4 and B=5 give A,
// A, B. The list may therefore name a key more than once.
TEST(I18NParse, ARepeatedKeyKeepsItsFirstValue) {
  const I18NManager::Parsed parsed = I18NManager::Parse("A=1\nB=2\nA=3\nA=4\nB=5");
  EXPECT_EQ(parsed.entries.at("A"), "1");
  EXPECT_EQ(parsed.entries.at("B"), "2");
  EXPECT_EQ(parsed.repeated, (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(I18NTest, TheDeviceLanguagePicksTheResourceTheLocaleTableNames) {
  // Each file stores its own code under WHICH, so the lookup below proves which file was loaded,
  // not just which name was reported.
  for (const char* code : {"Chinese", "ChineseTW", "English", "DE", "PT", "RU"})
    Write(code, std::string("WHICH=") + code + "\n");
  // Regions without a line of their own rely on the bare language: zh_SG is not listed and takes
  // zh, so Chinese, while zh_HK needs its line to get ChineseTW.
  Locales(R"({"fallback": "English", "locales": {"de": "DE", "pt": "PT", "ru": "RU",
              "zh": "Chinese", "zh_CN": "Chinese", "zh_Hant": "ChineseTW", "zh_TW": "ChineseTW",
              "zh_HK": "ChineseTW"}})");
  struct Case {
    const char* locale;
    const char* code;
    bool chinese;
  };
  // In zh-Hant-CN the script decides before the region, or CN would make it Chinese. "chinesetw"
  // is in no table line; it matches a file name regardless of letter case. "it_IT.UTF-8" and "C"
  // match nothing and take the fallback.
  const Case cases[] = {
      {"pt_BR.UTF-8", "PT", false},
      {"it_IT.UTF-8", "English", false},
      {"zh_CN.UTF-8", "Chinese", true},
      {"zh_TW", "ChineseTW", true},
      {"zh", "Chinese", true},
      {"zh_HK", "ChineseTW", true},
      {"zh-Hant-CN", "ChineseTW", true},
      {"zh_SG", "Chinese", true},
      {"de_DE", "DE", false},
      {"ru_RU@latin", "RU", false},
      {"C", "English", false},
      {"de", "DE", false},
      {"chinesetw", "ChineseTW", true},
      {"DE", "DE", false},
  };
  for (const Case& c : cases) {
    I18NManager& i18n = For(c.locale);
    EXPECT_EQ(i18n.GetLanguage(), c.code) << c.locale;
    EXPECT_EQ(i18n.IsChinese(), c.chinese) << c.locale;
    EXPECT_EQ(i18n.GetValue("WHICH"), c.code) << c.locale;
  }
  // Falling back for an unlisted locale is normal and must not warn.
  EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

// A language is a file: one dropped in beside the others is chosen by its code with no line in
// the locale table, and by its locales once the table names them.
TEST_F(I18NTest, ANewLanguageFileIsALanguage) {
  Write("English", "WIN=WIN\n");
  Write("IT", "WIN=VITTORIA\n");
  // With no locales listed, "IT" still works because it equals a file name. "it_IT" does not,
  // although its language part spells the same, so it gets the English text.
  Locales(R"({"fallback": "English", "locales": {}})");
  EXPECT_EQ(For("IT").GetValue("WIN"), "VITTORIA");
  EXPECT_EQ(For("it_IT").GetValue("WIN"), "WIN") << "no locale names it yet";
  // Replaces the table on disk; the Reset inside For makes the new one count.
  Locales(R"({"fallback": "English", "locales": {"it": "IT"}})");
  EXPECT_EQ(For("it_IT.UTF-8").GetValue("WIN"), "VITTORIA");
  EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

// What is wrong with the table is said, naming the file, and the game falls to a language that
// is there.
TEST_F(I18NTest, ABrokenLocaleTableWarnsAndFallsBack) {
  // DE exists as well, so ending at English is a choice between two files and not the only
  // possible result.
  Write("English", "WIN=WIN\n");
  Write("DE", "WIN=SIEG\n");
  struct Case {
    const char* what;
    const char* json;
    const char* locale;
    const char* language;
    const char* problem;
  };
  // A null json means no table file at all. English is expected even where the table is missing,
  // unreadable or names a fallback without a file. In the bad locale row the faulty line is
  // ignored, so de_DE finds no match either.
  const Case cases[] = {
      {"no table", nullptr, "de_DE", "English", "no locale chooses a language"},
      {"not JSON", "{", "de_DE", "English", "not a JSON object"},
      {"a locale naming no file", R"({"fallback": "English", "locales": {"ko": "KO", "de": "DE"}})",
       "ko_KR", "English", "/locales/ko: \"KO\" names no language file (languages: DE, English)"},
      {"a bad locale", R"({"fallback": "English", "locales": {"deutsch_xyz_1": "DE"}})", "de_DE",
       "English", "/locales/deutsch_xyz_1: expected a locale"},
      {"a fallback naming no file", R"({"fallback": "Klingon", "locales": {"de": "DE"}})", "it",
       "English", "/fallback: expected the name of a language file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous row's table; remove just returns false when there is none.
    std::filesystem::remove(dir / "i18n/locales.json");
    if (c.json) Locales(c.json);
    warnings.clear();
    EXPECT_EQ(For(c.locale).GetLanguage(), c.language);
    ASSERT_FALSE(warnings.empty());
    std::string all;
    // Joined into one text because a row may raise several warnings, and their number and order
    // are left open.
    for (const std::string& w : warnings) all += w + "\n";
    EXPECT_NE(all.find("locales.json"), std::string::npos) << all;
    EXPECT_NE(all.find(c.problem), std::string::npos) << all;
  }
}

TEST_F(I18NTest, TheLanguageIsChosenOnceUntilReset) {
  Write("DE", "WIN=Sieg\n");
  Write("FR", "WIN=Victoire\n");
  Locales(R"({"fallback": "DE", "locales": {"de": "DE", "fr": "FR"}})");
  EXPECT_EQ(For("de_DE").GetValue("WIN"), "Sieg");
  // Only the override changes here, with no Reset, so the loaded DE texts must stay in use.
  Engine::Resources::OverrideLanguage("fr_FR");
  EXPECT_EQ(I18NManager::Instance().GetValue("WIN"), "Sieg") << "same process, same language";
  I18NManager::Reset();
  EXPECT_EQ(I18NManager::Instance().GetValue("WIN"), "Victoire");
}

// There is no locale table in this test; DE is found by its file name. A lookup that fails returns
// the key itself, which for an empty key is empty text.
TEST_F(I18NTest, AKeyWithoutTranslationIsShownAsItIs) {
  Write("DE", "WIN=Sieg\n");
  I18NManager& i18n = For("DE");
  EXPECT_EQ(i18n.GetValue("FAILED"), "FAILED");
  EXPECT_EQ(i18n.GetValue(""), "");
  EXPECT_EQ(i18n.GetValue("WIN"), "Sieg");
}

TEST_F(I18NTest, ARepeatedKeyKeepsTheFirstValueAndWarnsOnceNamingTheResource) {
  Write("RU", "WIN=ПОБЕДА\nWIN=other\nFAILED=ПОРАЖЕНИЕ\nFAILED=x\nFAILED=y\n");
  Locales(R"({"fallback": "RU", "locales": {"ru": "RU"}})");
  I18NManager& i18n = For("ru_RU");
  EXPECT_EQ(i18n.GetValue("WIN"), "ПОБЕДА");
  EXPECT_EQ(i18n.GetValue("FAILED"), "ПОРАЖЕНИЕ");
  // Three lines are dropped, WIN once and FAILED twice, yet they share one warning: it names the
  // first key and counts the other two as "2 more". The size is asserted before element 0 is read.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("i18n/RU"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("'WIN'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("2 more"), std::string::npos) << warnings[0];
}

// The resources shipped with the game: every language has every key the game's code and scene
// look up, in lines the parser takes, with the placeholders of the key.
TEST(ShippedResources, EveryLanguageTranslatesEveryKeyTheGameUses) {
  Engine::Resources::SetContentDir("");
  const char* keys[] = {"NEW RECORD",
                        "FINISHED",
                        "WIN",
                        "FAILED",
                        "Not enough props to buy in the shop",
                        "Not enough coins",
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
  // Every language the content has, the fallback first: the others are compared with it.
  const Corvel::Platform::Languages languages = Corvel::Platform::Languages::Load();
  EXPECT_TRUE(languages.problems().empty()) << ::testing::PrintToString(languages.problems());
  const std::vector<std::string> codes = languages.FallbackFirst();
  // Filled during the fallback's pass. If another language came first, it would be compared with
  // an empty list and fail.
  std::vector<std::string> englishKeys;
  for (const std::string& code : codes) {
    auto text = Engine::Resources::LoadText("i18n/" + code);
    ASSERT_TRUE(text) << code;
    const I18NManager::Parsed parsed = I18NManager::Parse(*text);
    EXPECT_TRUE(parsed.repeated.empty()) << code;
    size_t lines = 0;
    // Adds one per line feed. The equality below therefore also demands a final line feed and no
    // blank, broken or repeated lines: "A=1\nB=2" has two entries but one line feed.
    for (char ch : *text) lines += ch == '\n';
    EXPECT_EQ(parsed.entries.size(), lines) << code << ": every line is an entry";
    EXPECT_EQ(text->find('\r'), std::string::npos) << code;
    for (const char* key : keys) {
      auto it = parsed.entries.find(key);
      ASSERT_NE(it, parsed.entries.end()) << code << " lacks " << key;
      EXPECT_FALSE(it->second.empty()) << code << ": " << key;
      const bool keyHasMark = std::string_view(key).find("^1") != std::string_view::npos;
      // Checked both ways: a translation may neither lose the mark nor gain one.
      EXPECT_EQ(it->second.find("^1") != std::string::npos, keyHasMark) << code << ": " << key;
    }
    if (code == languages.fallback()) {
      // In the fallback file the key is the text itself, so each value must equal its key.
      for (const auto& [key, value] : parsed.entries) {
        EXPECT_EQ(key, value);
        englishKeys.push_back(key);
      }
    } else {
      // Equal size together with the lookups below means the key sets are identical, with no extra
      // keys.
      EXPECT_EQ(parsed.entries.size(), englishKeys.size()) << code;
      for (const std::string& key : englishKeys) {
        EXPECT_TRUE(parsed.entries.count(key)) << code << " lacks " << key;
      }
      // One sample word is enough to notice a copy of the fallback file.
      EXPECT_NE(parsed.entries.at("WIN"), "WIN") << code << " is translated";
    }
  }
}

}  // namespace
