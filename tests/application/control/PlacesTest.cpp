// Race places written the way each language writes them.
#include <gtest/gtest.h>

#include "application/Places.h"
#include "engine/resources/Resources.h"
#include "platform/I18NManager.h"

namespace Corvel::Application {
namespace {

// Switches the language, asks PlaceOf for a place and compares the parts of the result. The text
// comes from the translation dictionary of I18NManager, so Use sets the language first and resets
// the manager after it. A test that edits the dictionary does so after Use.
class PlacesTest : public ::testing::Test {
 protected:
  void Use(const std::string& language) {
    Engine::Resources::OverrideLanguage(language);
    Platform::I18NManager::Reset();
  }
  void TearDown() override { Use(""); }
};

TEST_F(PlacesTest, EachLanguageWritesItsOwnForm) {
  struct Case {
    const char* language;
    int32_t n;
    const char* whole;
    const char* after;
  };
  // English 11 and 12 take "th" although they end in 1 and 2, while 21 and 22 follow their last
  // digit. In Chinese, text also stands before the number: Whole gives 第1名, but after holds just
  // 名.
  const Case cases[] = {
      {"English", 1, "1st", "st"},   {"English", 2, "2nd", "nd"},
      {"English", 3, "3rd", "rd"},   {"English", 11, "11th", "th"},
      {"English", 12, "12th", "th"}, {"English", 21, "21st", "st"},
      {"English", 22, "22nd", "nd"}, {"English", 40, "40th", "th"},
      {"FR", 1, "1er", "er"},        {"FR", 2, "2e", "e"},
      {"DE", 3, "3.", "."},          {"ES", 2, "2º", "º"},
      {"PT", 1, "1º", "º"},          {"RU", 5, "5-й", "-й"},
      {"Chinese", 1, "第1名", "名"}, {"ChineseTW", 17, "第17名", "名"},
      {"JA", 1, "1位", "位"},        {"KO", 2, "2등", "등"},
  };
  for (const Case& c : cases) {
    Use(c.language);
    const Place p = PlaceOf(c.n);
    EXPECT_EQ(p.Whole(), c.whole) << c.language << " " << c.n;
    EXPECT_EQ(p.after, c.after) << c.language << " " << c.n;
    EXPECT_EQ(p.number, std::to_string(c.n));
  }
}

// The race display raises a suffix beside the number, except punctuation, which stays on the line:
// a raised German dot read as a stray mark ("17 ˙").
TEST_F(PlacesTest, TheRaceDisplayRaisesWordsButNotPunctuation) {
  struct Case {
    const char* language;
    int32_t n;
    const char* big;
    const char* small;
  };
  const Case cases[] = {
      {"DE", 17, "17.", ""}, {"English", 2, "2", "nd"}, {"ES", 2, "2", "º"},
      {"RU", 5, "5", "-й"},  {"FR", 1, "1", "er"},      {"Chinese", 1, "第1", "名"},
  };
  for (const Case& c : cases) {
    Use(c.language);
    const Place p = PlaceOf(c.n);
    EXPECT_EQ(p.Big(), c.big) << c.language;
    EXPECT_EQ(p.Small(), c.small) << c.language;
  }
}

TEST_F(PlacesTest, ATranslationWithoutTheNumberFallsBackToEnglish) {
  Use("English");
  // In an entry ^1 marks where the number goes. "third" has no such mark and would lose the
  // number, so the English form is used.
  Platform::I18NManager::Instance().dic["^1rd"] = "third\r";
  Platform::I18NManager::Instance().dic["^1nd"] = "^1nd\r";
  EXPECT_EQ(PlaceOf(3).Whole(), "3rd");
  EXPECT_EQ(PlaceOf(2).Whole(), "2nd");  // the carriage return of a CRLF file is not shown
}

}  // namespace
}  // namespace Corvel::Application
