// Numbers on the command line: each flag takes only finite numbers in its range, and anything
// else stops with status 2 naming the flag and the range, before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/rollway/Options.h"

namespace {

// What the latest Parse call wrote to stderr. Every call overwrites it, so a test has to check it
// before parsing again.
std::string lastError;

// Runs the real parser in-process on the given arguments. An empty result means the program may go
// on; a number is the exit status to stop with.
std::optional<int> Parse(std::vector<std::string> args, Rollway::Options& o) {
  // The program name goes in before the pointers are taken: inserting moves the strings, which
  // would leave earlier pointers stale. As args is a by-value copy, the pointers stay good for the
  // whole parse.
  args.insert(args.begin(), "rollway");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  auto status = Rollway::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
  // Stdout is captured only to keep the test output readable; its text is dropped, but the capture
  // still has to be ended.
  testing::internal::GetCapturedStdout();
  lastError = testing::internal::GetCapturedStderr();
  return status;
}

TEST(Options, NumbersOutsideTheirRangeAreRefusedNamingTheFlag) {
  struct Case {
    const char* flag;
    const char* value;
  };
  // Some values sit just past a limit: 18446744073709551616 is 2^64, one more than a 64-bit seed
  // can hold, and 1000000001 is one frame over. Others start like a number but do not end as one,
  // such as "12abc" and "540x", so a parser that stops at the first bad character would wrongly
  // pass.
  const Case cases[] = {
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--seconds", "1e300"},
      {"--seconds", "0"},
      {"--seconds", "-1"},
      {"--frames", "99999999999999999999999"},
      {"--frames", "0"},
      {"--frames", "1.5"},
      {"--frames", "1000000001"},
      {"--clock", "nan"},
      {"--clock", "-1e18"},
      {"--clock", "1e18"},
      {"--clock", "-1"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", "12abc"},
      {"--fps", "0"},
      {"--fps", "nan"},
      {"--size", "99999999999999999999x960"},
      {"--size", "540x"},
      {"--video-seconds", "nan"},
      {"--video-seconds", "inf"},
      {"--video-seconds", "0.05"},
      {"--frames", "0x10"},
      {"--frames", " 7"},
      {"--seconds", "1,5"},
      {"--clock", "1e999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + c.value);
    // Fresh options per case, so a value stored by one case cannot affect the next.
    Rollway::Options o;
    EXPECT_EQ(Parse({"--headless", c.flag, c.value}, o), 2);
    EXPECT_NE(lastError.find(c.flag), std::string::npos) << lastError;
    EXPECT_NE(lastError.find("expected"), std::string::npos) << lastError;
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(lastError.rfind("rollway: error: ", 0), 0u) << lastError;
  }
}

// A path option given with an empty path is refused: an empty --data-dir once meant the player's
// own folder, and a test run wrote into it.
TEST(Options, EmptyPathsAreRefused) {
  for (const char* flag : {"--data-dir", "--trace", "--script", "--record", "--dump-scene",
                           "--screenshot", "--content-dir"}) {
    SCOPED_TRACE(flag);
    Rollway::Options o;
    EXPECT_EQ(Parse({"--headless", flag, ""}, o), 2);
    EXPECT_NE(lastError.find(std::string("rollway: error: ") + flag), std::string::npos)
        << lastError;
  }
}

// CLI11's own refusals carry the program's prefix too.
TEST(Options, EveryUsageErrorHasTheProgramsPrefix) {
  // In turn: an unknown flag, a flag without its value, two flags that exclude each other, and a
  // word outside the allowed set.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--no-such-flag"},
                                               {"--frames"},
                                               {"--frames", "5", "--seconds", "1"},
                                               {"--video-result", "maybe"}}) {
    SCOPED_TRACE(args.front());
    Rollway::Options o;
    EXPECT_EQ(Parse(args, o), 2);
    EXPECT_EQ(lastError.rfind("rollway: error: ", 0), 0u) << lastError;
  }
}

// --help names each number's kind, its range and its default.
TEST(Options, HelpShowsTypesRangesAndDefaults) {
  Rollway::Options o;
  std::vector<std::string> args = {"rollway", "--help"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  // Help also ends the run, but as a success: status 0, not an empty result.
  EXPECT_EQ(Rollway::ParseOptions(2, argv.data(), o), 0);
  const std::string help = testing::internal::GetCapturedStdout();
  for (const char* shown : {"--frames INT:in [1, 1000000000]", "--fps INT:in [1, 1000]",
                            "--seconds NUM:in (0, 1000000]", "--video-seconds NUM:in [0.1, 600]=5",
                            "--size WxH=540x960", "--data-dir PATH"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown << "\n" << help;
  // The first "TEXT" in the help must be the one belonging to the ok/fail choice.
  EXPECT_EQ(help.find("TEXT"), help.find("TEXT:{ok,fail}")) << "numbers are not TEXT";
}

// The upper limits themselves are accepted.
TEST(Options, NumbersInsideTheirRangeAreTaken) {
  Rollway::Options o;
  EXPECT_EQ(Parse({"--seconds", "1000000", "--fps", "1000", "--seed", "18446744073709551615",
                   "--clock", "2000000000", "--size", "16x16384"},
                  o),
            std::nullopt)
      << lastError;
  EXPECT_EQ(*o.seconds, 1e6);
  EXPECT_EQ(o.fps, 1000);
  // 2^64 - 1 has no exact double, so a seed parsed through floating point would fail here.
  EXPECT_EQ(*o.seed, 18446744073709551615u);
  EXPECT_EQ(*o.clock, 2e9);
  EXPECT_EQ(o.width, 16);
  EXPECT_EQ(o.height, 16384);
  // A second object and call, because --frames and --seconds cannot be given together.
  Rollway::Options f;
  EXPECT_EQ(Parse({"--frames", "1000000000", "--seed", "0", "--clock", "0"}, f), std::nullopt);
  EXPECT_EQ(*f.frames, 1000000000);
  // Leading zeros are decimal, never octal; a '+' is taken as people write it.
  Rollway::Options g;
  EXPECT_EQ(
      Parse({"--frames", "010", "--fps", "+30", "--video-seconds", "0.1", "--clock", "1.5e9"}, g),
      std::nullopt)
      << lastError;
  // Read as octal, "010" would give 8.
  EXPECT_EQ(*g.frames, 10);
  EXPECT_EQ(g.fps, 30);
  EXPECT_DOUBLE_EQ(g.videoSeconds, 0.1);
  EXPECT_EQ(*g.clock, 1.5e9);
}

}  // namespace
