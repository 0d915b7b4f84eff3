// The shipped locale table: which language each locale gets.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "platform/Languages.h"

namespace {

using Corvel::Platform::Languages;

TEST(ShippedLocales, ChooseTheLanguageALocaleSpeaks) {
  Engine::Resources::SetContentDir("");
  const Languages languages = Languages::Load();
  EXPECT_TRUE(languages.problems().empty()) << ::testing::PrintToString(languages.problems());
  struct Case {
    const char* locale;
    const char* code;
  };
  const Case cases[] = {
      // simplified Chinese
      {"zh_CN", "Chinese"},
      {"zh_CN.UTF-8", "Chinese"},
      {"zh_SG", "Chinese"},
      {"zh_Hans", "Chinese"},
      {"zh-Hans-HK", "Chinese"},
      {"zh_MY.GB2312", "Chinese"},
      // Chinese with no variant: simplified, as most of its readers write it
      {"zh", "Chinese"},
      {"zh.UTF-8", "Chinese"},
      // traditional Chinese
      {"zh_TW", "ChineseTW"},
      {"zh_TW.Big5", "ChineseTW"},
      {"zh_HK", "ChineseTW"},
      {"zh_Hant", "ChineseTW"},
      {"zh-Hant-CN", "ChineseTW"},
      // the other languages, with regions, codesets and modifiers
      {"de", "DE"},
      {"de_AT.UTF-8", "DE"},
      {"es_MX", "ES"},
      {"fr_CA@euro", "FR"},
      {"ja_JP.eucJP", "JA"},
      {"ko_KR", "KO"},
      {"pt_BR.UTF-8", "PT"},
      {"pt_PT", "PT"},
      {"ru_RU.KOI8-R", "RU"},
      {"RU", "RU"},
      // everything else
      {"xx_XX.UTF-8", "English"},  // a language no file is for
      {"en_US", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"deu", "English"},
      {"_", "English"},
      // the game's own codes map to themselves, in any letter case
      {"Chinese", "Chinese"},
      {"ChineseTW", "ChineseTW"},
      {"English", "English"},
      {"chinesetw", "ChineseTW"},
      {"JA", "JA"},
      {"KO", "KO"},
  };
  for (const Case& c : cases) EXPECT_EQ(languages.CodeFor(c.locale), c.code) << c.locale;
  bool matched = true;
  EXPECT_EQ(languages.CodeFor("klingon", &matched), "English");
  EXPECT_FALSE(matched);
  EXPECT_EQ(languages.CodeFor("en_GB", &matched), "English");
  EXPECT_TRUE(matched);
}

}  // namespace
