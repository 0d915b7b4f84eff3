/*
 * Checks the reader of the JSON content files from both sides: values that pass their type and
 * range checks, and the exact text of the error when they don't. Most tests parse a literal string
 * under an invented file name, which then opens the expected message; reads that should fail run
 * inside a helper that turns the thrown error into a string. One test goes through real files
 * instead. It points the resource directory at a temporary folder, so the steps that set, rewrite
 * and finally reset that directory must stay in order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "application/content/Content.h"
#include "engine/resources/Resources.h"

namespace {

using Corvel::Application::SceneData::ContentError;
using Corvel::Application::SceneData::ContentReader;

// Runs f and gives the message of the ContentError it throws, or an empty string when it throws
// nothing. Another exception type is not caught here and fails the test.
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
          "tint": [1, 0.5, 0], "steps": [1, 2]}})",
      "content/t.json");
  const auto ball = r["ball"];
  EXPECT_FLOAT_EQ(ball.Float("speed", 0, 100), 12.5f);
  EXPECT_EQ(ball.Int("lives", 0, 5), 3);
  EXPECT_TRUE(ball.Bool("fly"));
  EXPECT_EQ(ball.String("name"), "red");
  EXPECT_EQ(ball.Vec3("at"), glm::vec3(1, 2, 3));
  EXPECT_EQ(ball.Color("tint"), glm::vec4(1, 0.5f, 0, 1)) << "alpha defaults to 1";
  EXPECT_EQ(ball["steps"].Floats(0, 5), (std::vector<float>{1, 2}));
  // The bounds are floats and the JSON numbers are decimals, so a comparison in double would
  // refuse both: 0.1f is slightly above 0.1, and 0.7f slightly below 0.7.
  const auto bounds = ContentReader::Parse(R"({"low": 0.1, "high": 0.7})", "content/b.json");
  EXPECT_FLOAT_EQ(bounds.Float("low", 0.1f, 0.7f), 0.1f) << "a bound written exactly is inside";
  EXPECT_FLOAT_EQ(bounds.Float("high", 0.1f, 0.7f), 0.7f);
  // Keys come in the order the document writes them, not sorted.
  EXPECT_EQ(ball.Keys(),
            (std::vector<std::string>{"speed", "lives", "fly", "name", "at", "tint", "steps"}));
}

TEST(ContentReader, ErrorsNameFilePathAndProblem) {
  const auto r = ContentReader::Parse(
      R"({"ball": {"speed": "fast", "lives": 2.5, "tint": [2, 0, 0], "list": [1]}})",
      "content/t.json");
  struct Case {
    std::function<void()> read;
    std::string message;
  };
  // A bad value is named by its own path, down to the array index as in /ball/tint/0, while a
  // missing key or element is named by the path of its parent. A fraction such as 2.5 is refused
  // as a whole number, not cut to 2.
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
  // Only the start of the message is compared: rfind with position 0 gives 0 just when the text
  // begins with it.
  EXPECT_EQ(ErrorOf([] {
              ContentReader::Parse("{\"a\": ", "content/x.json");
            }).rfind("content/x.json: not valid JSON", 0),
            0u);
  EXPECT_EQ(ErrorOf([] { ContentReader::Load("no_such_file"); }),
            Engine::Resources::PathOf("no_such_file", ".json") + ": missing or unreadable");
}

// A file read again gives what it holds now: a document is only reused for the very same text.
TEST(ContentReader, AFileReadAgainGivesWhatItHoldsNow) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rollway-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Engine::Resources::SetContentDir(dir.string());
  // The stream is a temporary, so the file is flushed and closed before the next Load opens it.
  const auto write = [&](const std::string& text) { std::ofstream(dir / "t.json") << text; };
  const auto value = [] { return ContentReader::Load("t").Int("a", 0, 100); };
  write(R"({"a": 1})");
  EXPECT_EQ(value(), 1);
  EXPECT_EQ(value(), 1);
  write(R"({"a": 2})");
  EXPECT_EQ(value(), 2);
  // A broken text must not bring back the value read before it, nor spoil the good text written
  // after it.
  write(R"({"a": )");
  EXPECT_NE(ErrorOf(value).find("t.json: not valid JSON"), std::string::npos);
  write(R"({"a": 3})");
  EXPECT_EQ(value(), 3);
  Engine::Resources::SetContentDir("");
  std::filesystem::remove_all(dir);
}

// Deep or huge values get a short error, and the message never prints the whole value.
TEST(ContentReader, DeepAndHugeValuesGiveShortErrors) {
  // Wraps a 1 in depth pairs of open and close: depth 2 with brackets gives [[1]].
  const auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string t;
    for (int i = 0; i < depth; ++i) t += open;
    t += "1";
    for (int i = 0; i < depth; ++i) t += close;
    return t;
  };
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const ContentReader&)> read;
    std::string message;
  };
  // A case with a null read must already fail in Parse. The 60 arrays sit inside one object, 61
  // levels in all, so they pass the limit of 64 and fail only when read as a number.
  const std::vector<Case> cases = {
      {"50,000 arrays deep", "{\"v\": " + nested(50000, "[", "]") + "}", nullptr,
       "content/t.json: nested deeper than 64 arrays and objects"},
      {"50,000 objects deep", nested(50000, "{\"a\":", "}"), nullptr,
       "content/t.json: nested deeper than 64 arrays and objects"},
      {"deep but allowed, read as the wrong type", "{\"v\": " + nested(60, "[", "]") + "}",
       [](const ContentReader& r) { r["v"].Float(0, 1); },
       "content/t.json: /v: expected a number from 0 to 1, got [[[...]]]"},
      {"a number too large to read", "{\"v\": [" + std::string(200000, '7') + ", 2, 3]}", nullptr,
       "content/t.json: not valid JSON (a number too large to read)"},
      {"a long array",
       "{\"v\": [" +
           [] {
             std::string list = "1";
             for (int i = 0; i < 100000; ++i) list += ", 12345";
             return list;
           }() +
           "]}",
       [](const ContentReader& r) { r["v"].Bool(); },
       "content/t.json: /v: expected true or false, got [1, 12345, 12345, 12345, 12345, 12345..."},
      {"a long string", "{\"v\": \"" + std::string(1000000, 'x') + "\"}",
       [](const ContentReader& r) { r["v"].Int(0, 1); },
       "content/t.json: /v: expected a whole number from 0 to 1, got "
       "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
      {"a long string of two-byte letters, cut between letters",
       "{\"v\": \"x" +
           [] {
             // The shown part is at most 37 bytes. The quote and the x take 2 and 17 letters take
             // 34, which makes 36; an 18th letter would be split after its first byte, so the cut
             // falls before it. Without the leading x the letters would fit the limit exactly and
             // the case would test nothing.
             std::string t;
             for (int i = 0; i < 100; ++i) t += "\xC3\xA9";  // é
             return t;
           }() +
           "\"}",
       [](const ContentReader& r) { r["v"].Int(0, 1); },
       "content/t.json: /v: expected a whole number from 0 to 1, got "
       "\"x\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9..."},
      {"an object", R"({"v": {"speed": 1, "name": "n", "more": [1, 2]}})",
       [](const ContentReader& r) { r["v"].String(); },
       "content/t.json: /v: expected a string, got {\"speed\": 1, \"name\": \"n\", \"more\": "
       "[1,..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsing happens inside the helper too, so errors of Parse and errors of the read are caught
    // alike.
    const std::string message = ErrorOf([&] {
      const ContentReader r = ContentReader::Parse(c.text, "content/t.json");
      if (c.read) c.read(r);
    });
    EXPECT_EQ(message, c.message);
    EXPECT_LT(message.size(), 160u);
  }
}

}  // namespace
