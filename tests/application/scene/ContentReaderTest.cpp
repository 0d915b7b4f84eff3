#include "application/scene/Content.h"

#include <gtest/gtest.h>

namespace {

using Corvel::Application::SceneData::ContentError;
using Corvel::Application::SceneData::ContentReader;

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(ContentReader, ReadsCheckedValues) {
  const auto r = ContentReader::Parse(
      R"({"ball": {"speed": 12.5, "lives": 3, "fly": true, "name": "red", "at": [1, 2, 3],
          "tint": [1, 0.5, 0], "steps": [1, 2]}})", "content/t.json");
  const auto ball = r["ball"];
  EXPECT_FLOAT_EQ(ball.Float("speed", 0, 100), 12.5f);
  EXPECT_EQ(ball.Int("lives", 0, 5), 3);
  EXPECT_TRUE(ball.Bool("fly"));
  EXPECT_EQ(ball.String("name"), "red");
  EXPECT_EQ(ball.Vec3("at"), glm::vec3(1, 2, 3));
  EXPECT_EQ(ball.Color("tint"), glm::vec4(1, 0.5f, 0, 1)) << "alpha defaults to 1";
  EXPECT_EQ(ball["steps"].Floats(0, 5), (std::vector<float>{1, 2}));
  const auto bounds = ContentReader::Parse(R"({"low": 0.1, "high": 0.7})", "content/b.json");
  EXPECT_FLOAT_EQ(bounds.Float("low", 0.1f, 0.7f), 0.1f) << "a bound written exactly is inside";
  EXPECT_FLOAT_EQ(bounds.Float("high", 0.1f, 0.7f), 0.7f);
  EXPECT_EQ(ball.Keys(), (std::vector<std::string>{"speed", "lives", "fly", "name", "at", "tint", "steps"}));
}

TEST(ContentReader, ErrorsNameFilePathAndProblem) {
  const auto r = ContentReader::Parse(
      R"({"ball": {"speed": "fast", "lives": 2.5, "tint": [2, 0, 0], "list": [1]}})", "content/t.json");
  struct Case {
    std::function<void()> read;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[&] { r["ball"].Float("speed", 0, 100); },
       "content/t.json: /ball/speed: expected a number from 0 to 100, got \"fast\""},
      {[&] { r["ball"].Int("lives", 0, 5); },
       "content/t.json: /ball/lives: expected a whole number from 0 to 5, got 2.5"},
      {[&] { r["ball"]["missing"]; }, "content/t.json: /ball: missing \"missing\""},
      {[&] { r["ball"]["tint"].Color(); },
       "content/t.json: /ball/tint/0: expected a number from 0 to 1, got 2"},
      {[&] { r["ball"]["list"].At(3); }, "content/t.json: /ball/list: has no element 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message);
  EXPECT_EQ(ErrorOf([] { ContentReader::Parse("{\"a\": ", "content/x.json"); }).rfind("content/x.json: not valid JSON", 0), 0u);
  EXPECT_NE(ErrorOf([] { ContentReader::Load("no_such_file"); }).find("content/no_such_file.json: missing"),
            std::string::npos);
}

}  // namespace
