// Language files: broken text, broken lines, repeated and missing keys are each reported once,
// naming the file and the lines; a sound file gives no report.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "platform/LanguageCheck.h"
#include "platform/Languages.h"

namespace {

namespace Check = Corvel::Platform::LanguageCheck;

// The result is the offset where the broken sequence begins, or npos for valid text.
TEST(LanguageCheck, Utf8IsCheckedByteByByte) {
  struct Case {
    std::string text;
    size_t firstBad;
  };
  const size_t ok = std::string::npos;
  // In "x\xed\xa0\x80" the answer is 1, the lead byte, not the later byte that makes it invalid.
  // In "\xc3\xa9\x80" the first two bytes form a valid letter, so the stray byte is at 2.
  const Case cases[] = {
      {"plain", ok},           {"NEW RECORD=新纪录 Ünïcödé 😀", ok}, {"a\xff", 1},
      {"ab\xc3", 2},            // cut short
      {"\xc0\xaf", 0},          // overlong '/'
      {"\xe0\x80\xaf", 0},      // overlong again
      {"x\xed\xa0\x80", 1},     // a surrogate
      {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xc3\xa9\x80", 2},      // a stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(Check::FirstInvalidUtf8(c.text), c.firstBad) << c.text;
}

TEST(LanguageCheck, EachKindOfProblemIsOneLineNamingTheFile) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> problems;
  };
  const std::set<std::string> keys = {"WIN", "FAILED"};
  const Case cases[] = {
      {"sound", "WIN=Sieg\nFAILED=Verloren\n\n", {}},
      {"binary",
       std::string("WIN=a\nFAILED=b\n\x89PNG\0\x01", 21),
       {"language file 'DE.txt': not UTF-8 text (byte 15, line 3)",
        "language file 'DE.txt': line 3: a NUL byte (not a text file?)",
        "language file 'DE.txt': line 3: not KEY=VALUE with one '=' (ignored by the game)"}},
      {"broken lines",
       "WIN=a\nFAILED\nx=y=z\n=empty\n",
       {"language file 'DE.txt': lines 2 and 3: not KEY=VALUE with one '=' (ignored by the game)",
        "language file 'DE.txt': line 4: an empty key",
        "language file 'DE.txt': no line for 'FAILED' (shown untranslated)"}},
      {"windows line ends",
       "WIN=a\r\nFAILED=b\r\n",
       {"language file 'DE.txt': lines 1 and 2: ends in a carriage return, which becomes part of "
        "the text"}},
      {"repeated and missing",
       "WIN=a\nWIN=b\n",
       {"language file 'DE.txt': key 'WIN' given more than once (the first value is kept)",
        "language file 'DE.txt': no line for 'FAILED' (shown untranslated)"}},
      {"many bad lines",
       "WIN=a\nFAILED=b\n1\n2\n3\n4\n5\n6\n7\n",
       {"language file 'DE.txt': lines 3, 4, 5, 6, 7 and 2 more: not KEY=VALUE with one '=' "
        "(ignored by the game)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole lists are compared, so an extra report or a different order fails too.
    EXPECT_EQ(Check::Check("DE.txt", c.text, keys), c.problems);
  }
}

TEST(LanguageCheck, TheShippedFilesHoldEveryKeyTheCodeUses) {
  Engine::Resources::SetContentDir("");
  // The two iterators come from separate calls, so CodeKeys must return the same container both
  // times.
  const std::set<std::string> keys(Check::CodeKeys().begin(), Check::CodeKeys().end());
  const auto languages = Corvel::Platform::Languages::Load();
  for (const std::string& code : languages.codes()) {
    const auto text = Engine::Resources::LoadText("i18n/" + code);
    ASSERT_TRUE(text) << code;
    EXPECT_EQ(Check::Check(code, *text, keys), std::vector<std::string>{}) << code;
  }
}

}  // namespace
