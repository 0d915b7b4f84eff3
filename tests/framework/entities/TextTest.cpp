// Text labels: templates with numbered placeholders, and where the text is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "framework/entities/Text.h"

namespace {

using Corvel::Entities::Text;

// The fixture puts an Engine::Text, an Engine::TextMesh and the label under test on one object, so
// the effect of a single setter call can be read from both outputs. A test gives the label a
// template, either by writing parameter or through SetText, then passes values and compares the
// shown string. Text::Fill, which replaces the marks, is also tested alone on plain strings. The
// last tests build their own scenes for a label that never woke and for one with nothing to show
// text on.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GameObject* o = scene.CreateObject("label");
    ui = o->AddComponent<Engine::Text>();
    mesh = o->AddComponent<Engine::TextMesh>();
    label = o->AddComponent<Text>();
    // Set before Start, so the flag is already in place when the scene starts the label.
    label->autocreate = true;
    scene.Start();
  }
  Engine::Scene scene;
  Engine::Text* ui = nullptr;
  Engine::TextMesh* mesh = nullptr;
  Text* label = nullptr;
};

TEST_F(TextTest, SetDataFillsACopyOfTheTemplate) {
  label->parameter = "^1/^2";
  label->SetData(std::vector<int32_t>{3, 10});
  EXPECT_EQ(ui->text, "3/10");
  EXPECT_EQ(mesh->text, "3/10");
  // The second call proves the marks survived the first: had "3/10" been written back into
  // parameter, no ^1 would be left to take the 4.
  label->SetData(std::vector<int32_t>{4, 10});
  EXPECT_EQ(ui->text, "4/10") << "the template is kept";
  EXPECT_EQ(label->parameter, "^1/^2");
}

TEST_F(TextTest, SetTextReplacesTheTemplateAndShowsIt) {
  label->SetText("LEVEL ^1");
  EXPECT_EQ(ui->text, "LEVEL ^1");
  EXPECT_EQ(mesh->text, "LEVEL ^1");
  label->SetData(std::vector<std::string>{"7"});
  EXPECT_EQ(ui->text, "LEVEL 7");
  // SetValue goes past the template: its ^1 is shown literally, and parameter keeps the text from
  // SetText.
  label->SetValue("as is ^1");
  EXPECT_EQ(mesh->text, "as is ^1");
  EXPECT_EQ(label->parameter, "LEVEL ^1");
}

TEST_F(TextTest, OneValueFillsTheFirstPlaceholderAndSurvivesATranslation) {
  label->parameter = "^1 m";
  // Two values go in first so that a stale "b" would show up at the end as "12th metres b".
  label->SetData(std::vector<std::string>{"a", "b"});
  const struct {
    int32_t number;
    const char* text;
  } numbers[] = {
      {0, "0 m"}, {-45, "-45 m"}, {2147483647, "2147483647 m"}, {-2147483647 - 1, "-2147483648 m"}};
  for (const auto& c : numbers) {
    label->SetOne(c.number);
    EXPECT_EQ(ui->text, c.text);
    EXPECT_EQ(mesh->text, c.text);
  }
  label->SetOne("12th");
  EXPECT_EQ(ui->text, "12th m");
  label->Retranslate("^1 metres ^2");
  EXPECT_EQ(ui->text, "12th metres ^2") << "only the one value is kept, none from before";
}

TEST(TextFill, PlaceholdersAreReplacedValueByValue) {
  struct Case {
    std::string templ;
    std::vector<std::string> values;
    std::string expected;
  };
  // Each value is one pass over the whole string, in order. With {"^2", "z"}, "^1 ^2" becomes "^2
  // ^2" and then "z z". In "^10" the first pass already takes "^1", so the tenth value finds no
  // mark.
  const Case cases[] = {
      {"^1", {"5"}, "5"},
      {"^1 and ^1", {"x"}, "x and x"},
      {"^2-^1", {"a", "b"}, "b-a"},
      {"no marks", {"a"}, "no marks"},
      {"^1 ^2", {"a"}, "a ^2"},       // fewer values: the rest stay
      {"^1", {}, "^1"},               // no values: the template as it is
      {"^1^1", {"^1"}, "^1^1"},       // a value is not filled again by itself
      {"^1 ^2", {"^2", "z"}, "z z"},  // ...but by the next values, one after the other
      {"^", {"a"}, "^"},
      {"^10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "a0"},  // ^1 matches first
  };
  for (const Case& c : cases) EXPECT_EQ(Text::Fill(c.templ, c.values), c.expected) << c.templ;
}

TEST(TextBeforeWake, ALabelThatNeverWasActiveStillShowsWhatItIsGiven) {
  Engine::Scene scene;
  Engine::GameObject* screen = scene.CreateObject("screen");
  // The parent is inactive before the label exists and before Start, which is what keeps the label
  // from waking.
  screen->SetActive(false);
  Engine::GameObject* o = scene.CreateObject("label", screen);
  auto* ui = o->AddComponent<Engine::Text>();
  auto* label = o->AddComponent<Text>();
  scene.Start();
  ASSERT_FALSE(label->woke());
  label->parameter = "BEST ^1";
  label->SetData(std::vector<int32_t>{42});
  EXPECT_EQ(ui->text, "BEST 42");
}

TEST(TextWithoutComponents, SetValueOnABareLabelDoesNothing) {
  Engine::Scene scene;
  auto* label = scene.CreateObject("bare")->AddComponent<Text>();
  scene.Start();
  label->SetText("x");
  EXPECT_EQ(label->parameter, "x");
}

}  // namespace
