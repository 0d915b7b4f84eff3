// Script files: every accepted input kind, and an error naming the file and line for each
// malformed one.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "apps/rollway/Script.h"
#include "apps/rollway/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

using Rollway::ParseScript;
using Rollway::ScriptStep;

TEST(Script, ParsesEveryKindAndRoundTrips) {
  // Ten lines but nine steps: the empty line is skipped, and the drag line ends in \r\n to show
  // that a carriage return does no harm. Frames 4 and 8 repeat, since several steps may share a
  // frame as long as frames never go back.
  const std::string text =
      "{\"frame\":1,\"do\":\"press\",\"x\":10,\"y\":20.5}\n"
      "\n"
      "{\"frame\":2,\"do\":\"drag\",\"x\":11,\"y\":21}\r\n"
      "{\"frame\":3,\"do\":\"release\",\"x\":12,\"y\":22}\n"
      "{\"frame\":4,\"do\":\"click\",\"target\":\"Canvas/Menu/Play\"}\n"
      "{\"frame\":4,\"do\":\"native\",\"message\":\"videoCallBack\"}\n"
      "{\"frame\":8,\"do\":\"back\"}\n"
      "{\"frame\":8,\"do\":\"move\",\"to\":\"previous\"}\n"
      "{\"frame\":8,\"do\":\"enter\"}\n"
      "{\"frame\":9,\"do\":\"quit\"}\n";
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "s.jsonl", steps, error)) << error;
  // Asserted, not just expected, because the checks below index up to steps[8].
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Press);
  EXPECT_FLOAT_EQ(steps[0].y, 20.5f);
  EXPECT_EQ(steps[3].target, "Canvas/Menu/Play");
  EXPECT_EQ(steps[4].message, "videoCallBack");
  EXPECT_EQ(steps[5].kind, ScriptStep::Kind::Back);
  EXPECT_EQ(steps[6].kind, ScriptStep::Kind::Move);
  EXPECT_EQ(steps[6].move, Engine::FocusMove::Previous);
  EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Enter);
  EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Quit);

  // Writes the steps back out and parses them again, so the formatter and the parser have to
  // agree. The formatter's result carries no line end, so one is added for each step.
  std::string again;
  for (const auto& s : steps) again += Rollway::FormatScriptStep(s) + "\n";
  std::vector<ScriptStep> reparsed;
  ASSERT_TRUE(ParseScript(again, "r.jsonl", reparsed, error)) << error;
  ASSERT_EQ(reparsed.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(reparsed[i].frame, steps[i].frame);
    EXPECT_EQ(reparsed[i].kind, steps[i].kind);
    // Exact float comparison: the written text has to read back to the very same value.
    EXPECT_EQ(reparsed[i].x, steps[i].x);
    EXPECT_EQ(reparsed[i].move, steps[i].move);
  }
}

TEST(Script, MalformedLinesNameFileAndLine) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // The large frames are the greatest signed and unsigned 64-bit values; the second would turn
  // into -1 if cast to signed. 1e300 and -1e39 are valid doubles but beyond a float's range of
  // about 3.4e38, so the range has to be checked before narrowing.
  const Case cases[] = {
      {"not json", "s.jsonl:2: not a JSON object"},
      {"[1,2]", "s.jsonl:2: not a JSON object"},
      {"{\"do\":\"quit\"}", "s.jsonl:2: \"frame\" must be a whole number from 0 to 1000000000"},
      {"{\"frame\":-1,\"do\":\"quit\"}",
       "s.jsonl:2: \"frame\" must be a whole number from 0 to 1000000000"},
      {"{\"frame\":1.5,\"do\":\"quit\"}",
       "s.jsonl:2: \"frame\" must be a whole number from 0 to 1000000000"},
      // Frames so far ahead that the run's length would overflow.
      {"{\"frame\":9223372036854775807,\"do\":\"quit\"}",
       "s.jsonl:2: \"frame\" must be a whole number from 0 to 1000000000"},
      {"{\"frame\":18446744073709551615,\"do\":\"quit\"}",
       "s.jsonl:2: \"frame\" must be a whole number from 0 to 1000000000"},
      {"{\"frame\":1000000001,\"do\":\"quit\"}",
       "s.jsonl:2: \"frame\" must be a whole number from 0 to 1000000000"},
      {"{\"frame\":0,\"do\":\"quit\"}", "s.jsonl:2: frames must not go back (0 after 5)"},
      {"{\"frame\":6}", "s.jsonl:2: \"do\" is missing"},
      // A key given twice would silently take its last value.
      {"{\"frame\":6,\"frame\":999999999,\"do\":\"quit\"}",
       "s.jsonl:2: the key \"frame\" is given twice"},
      {"{\"frame\":6,\"do\":\"click\",\"target\":\"a\",\"target\":\"b\"}",
       "s.jsonl:2: the key \"target\" is given twice"},
      {"{\"frame\":6,\"do\":\"jump\"}", "s.jsonl:2: unknown \"do\": \"jump\""},
      {"{\"frame\":6,\"do\":\"press\",\"x\":1}",
       "s.jsonl:2: \"press\" needs numbers \"x\" and \"y\" from -100000 to 100000"},
      // Coordinates that would turn the ball's position into infinity or NaN.
      {"{\"frame\":6,\"do\":\"press\",\"x\":1e300,\"y\":1}",
       "s.jsonl:2: \"press\" needs numbers \"x\" and \"y\" from -100000 to 100000"},
      {"{\"frame\":6,\"do\":\"press\",\"x\":1,\"y\":-1e39}",
       "s.jsonl:2: \"press\" needs numbers \"x\" and \"y\" from -100000 to 100000"},
      {"{\"frame\":6,\"do\":\"press\",\"x\":100001,\"y\":1}",
       "s.jsonl:2: \"press\" needs numbers \"x\" and \"y\" from -100000 to 100000"},
      {"{\"frame\":6,\"do\":\"click\"}", "s.jsonl:2: \"click\" needs a \"target\" path"},
      {"{\"frame\":6,\"do\":\"native\"}", "s.jsonl:2: \"native\" needs a \"message\""},
      {"{\"frame\":6,\"do\":\"move\",\"to\":\"sideways\"}",
       "s.jsonl:2: \"move\" needs \"to\": left, right, up, down, next or previous"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    const std::string text = std::string("{\"frame\":5,\"do\":\"quit\"}\n") + c.line + "\n";
    EXPECT_FALSE(ParseScript(text, "s.jsonl", steps, error)) << c.line;
    // The whole message is compared, so any change of wording in the parser has to be made in the
    // table too.
    EXPECT_EQ(error, c.expected) << c.line;
  }
}

TEST(Script, FilesThatAreNoScriptAreErrors) {
  std::vector<ScriptStep> steps;
  std::string error;
  // Errors about the file as a whole name only the path, with no line number.
  EXPECT_FALSE(Rollway::LoadScript("/nonexistent/dir/s.jsonl", steps, error));
  EXPECT_EQ(error, "/nonexistent/dir/s.jsonl: cannot be read");
  Rollway::ScriptSummary summary;
  EXPECT_FALSE(Rollway::CheckScript("/tmp", summary, error));  // a folder, not an empty script
  EXPECT_EQ(error, "/tmp: is a folder, not a script file");
}

TEST(Script, AnOverlongLineIsRefusedWithoutReadingItAll) {
  std::string text = "{\"frame\":1,\"do\":\"quit\"}\n{\"frame\":2,\"do\":\"native\",\"message\":\"";
  // The line is closed properly and would be a valid native step, so its length is the only reason
  // to refuse it. At four times the limit it is well past any rounding at the boundary.
  text += std::string(Rollway::kMaxScriptLine * 4, 'a') + "\"}\n";
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(ParseScript(text, "s.jsonl", steps, error));
  EXPECT_EQ(error, "s.jsonl:2: line longer than 65536 bytes");
}

// The reader keeps one line at a time: a checked script is read to its end, its last frame known.
TEST(Script, CheckReadsTheWholeFileAndKnowsItsEnd) {
  const std::string path = testing::TempDir() + "/check-script.jsonl";
  {
    // The inner block closes the stream, which flushes the last lines to disk before CheckScript
    // opens the file.
    std::ofstream out(path);
    // Frames run from 0 to 49999, so the step count is one more than the last frame.
    for (int i = 0; i < 50000; ++i)
      out << "{\"frame\":" << i << ",\"do\":\"drag\",\"x\":1,\"y\":2}\n";
  }
  Rollway::ScriptSummary summary;
  std::string error;
  ASSERT_TRUE(Rollway::CheckScript(path, summary, error)) << error;
  EXPECT_EQ(summary.steps, 50000u);
  EXPECT_EQ(summary.lastFrame, 49999);
  std::remove(path.c_str());
}

// A script of many clicks on a button that is not there says so five times and then counts: the
// end of the run gives one line with the rest, not a line per click.
TEST(Script, RepeatedProblemsAreCountedNotPrintedEachTime) {
  std::vector<std::string> warnings;
  // The sink holds a reference to the local warnings, so the previous one has to be put back
  // before this test returns.
  const auto previous =
      Engine::Log::SetSink([&warnings](Engine::Log::Level level, std::string_view l) {
        if (level == Engine::Log::Level::Warn) warnings.emplace_back(l);
      });
  Engine::Log::SetQuiet(true);
  {
    // The block ends the player's life before the final checks: its destructor logs the line with
    // the remaining count. The scene is declared first so that it outlives the player using it.
    Engine::Scene scene;
    std::vector<ScriptStep> steps;
    for (int i = 0; i < 100000; ++i) {
      ScriptStep click;
      // A hundred clicks on each frame from 0 to 999, all missing their target.
      click.frame = i / 100;
      click.kind = ScriptStep::Kind::Click;
      click.target = "Canvas/Nowhere";
      steps.push_back(click);
    }
    ScriptStep message;
    // One frame after the last click, so the message arrives when click warnings have long gone
    // silent.
    message.frame = 1000;
    message.kind = ScriptStep::Kind::Native;
    message.message = "videoCallBack";
    steps.push_back(message);
    Rollway::ScriptPlayer player(scene, std::move(steps), nullptr);
    // The name that the warnings below start with.
    player.name = "s.jsonl";
    // Frames are applied in rising order, up to and including 1000, where the native message
    // waits.
    for (int64_t frame = 0; frame <= 1000; ++frame) player.Apply(frame);
    // 5 clicks + 1 message = 6. The message is still printed because the limit is counted per kind
    // of problem. The summary is not there yet, as the player is still alive.
    EXPECT_EQ(warnings.size(), 6u) << "five clicks and the message, each of its own kind";
  }
  // The log is restored before the assertion below, which returns from the test at once if it
  // fails.
  Engine::Log::SetQuiet(false);
  Engine::Log::SetSink(previous);
  // The seventh line is the summary; asserting the count keeps warnings[6] in bounds.
  ASSERT_EQ(warnings.size(), 7u);
  EXPECT_NE(warnings[0].find("s.jsonl: frame 0: no active object 'Canvas/Nowhere' to click"),
            std::string::npos)
      << warnings[0];
  // 100000 clicks less the 5 shown leaves 99995. The single message was shown in full, so it gets
  // no summary line.
  EXPECT_EQ(warnings[6], "s.jsonl: 99995 more clicks on missing objects not shown (100000 in all)");
}

}  // namespace
