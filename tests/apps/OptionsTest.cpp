// Numbers on the command line: each flag takes only finite numbers in its range, and anything
// else stops with status 2 naming the flag and the range, before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/rollway/Options.h"

namespace {

// What the latest Parse call wrote to stderr; each call overwrites it, so check it before parsing
// again.
std::string lastError;

// Runs the parser as a command line would and hands back its result: a number is the exit status
// to stop with, nullopt means carry on.
std::optional<int> Parse(std::vector<std::string> args, Rollway::Options& o) {
  // The program name goes in before any pointer is taken, because inserting can move the strings
  // that argv points into.
  args.insert(args.begin(), "rollway");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  auto status = Rollway::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
  // Ends the stdout capture and drops its text; only stderr is kept for the checks.
  testing::internal::GetCapturedStdout();
  lastError = testing::internal::GetCapturedStderr();
  return status;
}

TEST(Options, NumbersOutsideTheirRangeAreRefusedNamingTheFlag) {
  struct Case {
    const char* flag;
    const char* value;
  };
  // Several values sit just past a limit: 1000000001 frames is one over the most accepted, and
  // 18446744073709551616 is 2^64, one more than 64 unsigned bits hold. Others are malformed, such
  // as the trailing letters in 12abc or the missing height in 540x.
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + c.value);
    Rollway::Options o;
    EXPECT_EQ(Parse({"--headless", c.flag, c.value}, o), 2);
    EXPECT_NE(lastError.find(c.flag), std::string::npos) << lastError;
    EXPECT_NE(lastError.find("expected"), std::string::npos) << lastError;
  }
}

// The limits themselves are accepted, so the ranges are inclusive at these ends.
TEST(Options, NumbersInsideTheirRangeAreTaken) {
  Rollway::Options o;
  EXPECT_EQ(Parse({"--seconds", "1000000", "--fps", "1000", "--seed", "18446744073709551615",
                   "--clock", "2000000000", "--size", "16x16384"},
                  o),
            std::nullopt)
      << lastError;
  EXPECT_EQ(*o.seconds, 1e6);
  EXPECT_EQ(o.fps, 1000);
  EXPECT_EQ(*o.seed, 18446744073709551615u);
  EXPECT_EQ(*o.clock, 2e9);
  EXPECT_EQ(o.width, 16);
  EXPECT_EQ(o.height, 16384);
  // Zero is valid for the seed and the clock, though it is refused for seconds, frames and fps.
  Rollway::Options f;
  EXPECT_EQ(Parse({"--frames", "1000000000", "--seed", "0", "--clock", "0"}, f), std::nullopt);
  EXPECT_EQ(*f.frames, 1000000000);
}

}  // namespace
