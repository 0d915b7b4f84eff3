// Trace lines built in place read exactly as the JSON writer writes the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "apps/rollway/Trace.h"

namespace {

// A path that cannot be opened reads as an empty string, with no error raised here.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Trace, LinesBuiltInPlaceMatchTheJsonWriter) {
  const std::string dir = testing::TempDir();
  const std::string direct = dir + "/trace-direct.jsonl", built = dir + "/trace-built.jsonl";
  // The mix covers both zeros, a float widened to double (0.1f is no longer 0.1), exponents of
  // both signs, and NaN and infinity, for which JSON has no number.
  const double numbers[] = {24.0,
                            0.0,
                            -0.0,
                            0.1f,
                            0.4175959825515747,
                            1e-7,
                            -3.5,
                            1e21,
                            123456789.0,
                            std::nan(""),
                            1.0 / 3.0,
                            std::numeric_limits<double>::infinity()};
  const char* texts[] = {"counter.values.currency", "",     "a \"quoted\" \\ path",
                         "tab\tnew\nline",          "\x01", "Zürich"};
  Rollway::Trace a, b;
  std::string error;
  ASSERT_TRUE(a.Open(direct, error)) << error;
  ASSERT_TRUE(b.Open(built, error)) << error;
  for (double n : numbers) {
    a.Write(7, "snapshot", {{"x", n}});
    b.Begin(7, "snapshot");
    b.Field("x", n);
    b.End();
  }
  for (const char* t : texts) {
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
    // plain literal.
    a.Write(-1, "pref", {{"key", t}, {"value", -2147483647 - 1}});
    b.WritePref(-1, t, -2147483647 - 1);
  }
  const std::vector<std::string> args = {"game_over", "1", "", "say \"hi\""};
  a.Write(3, "native", {{"method", "ReportEvent"}, {"args", args}});
  b.Begin(3, "native");
  // The JSON object sorts its keys, so "args" comes out before "method" whatever order the
  // initialiser lists them in. Fields built in place must be added in that sorted order for the
  // lines to match.
  b.Field("args", args);
  b.Field("method", "ReportEvent");
  b.End();
  a.Write(3, "native", {{"method", "Quit"}, {"args", std::vector<std::string>{}}});
  b.Begin(3, "native");
  b.Field("args", std::vector<std::string>{});
  b.Field("method", "Quit");
  b.End();
  // The first argument is past the 32-bit range here, so a narrowing on either path would show.
  a.Write(123456789012, "state", nlohmann::json::object({{"from", "MENU"}, {"to", "GAME"}}));
  b.Begin(123456789012, "state");
  b.Field("from", "MENU");
  b.Field("to", "GAME");
  b.End();
  // Both traces are closed before they are read back, so that no line is still waiting to be
  // written.
  ASSERT_TRUE(a.Close());
  ASSERT_TRUE(b.Close());
  EXPECT_EQ(ReadAll(built), ReadAll(direct));
  // A whole double keeps its ".0". This also stops two empty files from passing as equal.
  EXPECT_NE(ReadAll(built).find("\"x\":24.0"), std::string::npos);
  std::filesystem::remove(direct);
  std::filesystem::remove(built);
}

}  // namespace
