// Frame-time percentiles and the printed benchmark line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gl/FrameStats.h"

namespace Engine::Gl {
namespace {

// Known frame times, in seconds, go into FrameStats, and the tests check the percentiles, the
// summary and the printed line that come out. Percentile picks one of the recorded times by rank
// instead of interpolating, and Summary combines such picks with the frame count and rate.
// FormatSummary gets a summary filled in by hand, so its rounding is tested apart from the
// statistics. Overdraw is recorded by a separate call and averaged on its own.
struct PercentileCase {
  const char* name;
  std::vector<double> times;
  double percent;
  double expected;
};

TEST(FrameStatsTest, NearestRankPercentiles) {
  std::vector<double> hundred;  // 100 frames of 1..100 ms, given in descending order
  for (int i = 100; i >= 1; --i) hundred.push_back(i / 1000.0);
  // The rank is percent / 100 * count, rounded up. With twenty frames, 95 gives rank 19, still
  // 0.01, while 99 gives 19.8, so rank 20, the spike. With three frames, 50 gives rank 2 of the
  // sorted times, 0.2.
  const std::vector<PercentileCase> cases = {
      {"median of 1..100 ms", hundred, 50.0, 0.050},
      {"p95 of 1..100 ms", hundred, 95.0, 0.095},
      {"p99 of 1..100 ms", hundred, 99.0, 0.099},
      {"p100 is the worst", hundred, 100.0, 0.100},
      {"p0 is the best", hundred, 0.0, 0.001},
      {"above 100 clamps to the worst", hundred, 250.0, 0.100},
      {"below 0 clamps to the best", hundred, -5.0, 0.001},
      {"one spike in twenty is p95",
       {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
        0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.5},
       95.0,
       0.01},
      {"one spike in twenty shows at p99",
       {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
        0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.5},
       99.0,
       0.5},
      {"a single frame is every percentile", {0.02}, 1.0, 0.02},
      {"odd count median is the middle", {0.3, 0.1, 0.2}, 50.0, 0.2},
      {"no frames give zero", {}, 50.0, 0.0},
  };
  for (const PercentileCase& c : cases) {
    FrameStats stats;
    for (double t : c.times) stats.Add(t);
    EXPECT_DOUBLE_EQ(stats.Percentile(c.percent), c.expected) << c.name;
  }
}

TEST(FrameStatsTest, SummaryGivesFramesPerSecondOverTheWholeRun) {
  FrameStats stats;
  // Sorted, these are 10, 10, 20, 20 and 40 ms. The median is rank 3, and p95 is 4.75 rounded up
  // to rank 5, the worst frame.
  for (double t : {0.010, 0.020, 0.010, 0.040, 0.020}) stats.Add(t);
  const FrameSummary s = stats.Summary();
  EXPECT_EQ(s.frames, 5);
  EXPECT_DOUBLE_EQ(s.p50, 0.020);
  EXPECT_DOUBLE_EQ(s.p95, 0.040);
  EXPECT_DOUBLE_EQ(s.worst, 0.040);
  EXPECT_NEAR(s.fps, 5.0 / 0.1, 1e-9);  // not the mean of per-frame rates, which would be 65

  // Without frames the rate must come out as 0, not as the NaN that 0 / 0 would give.
  const FrameSummary empty = FrameStats().Summary();
  EXPECT_EQ(empty.frames, 0);
  EXPECT_EQ(empty.fps, 0.0);
}

TEST(FrameStatsTest, FormattedLineCarriesEveryFigureInMilliseconds) {
  FrameSummary s;
  s.frames = 1800;
  s.p50 = 0.0041;
  s.p95 = 0.00602;
  s.p99 = 0.00795;
  s.worst = 0.01231;
  s.fps = 231.44;
  EXPECT_EQ(FormatSummary(s, 540, 960),
            "benchmark: 1800 frames at 540x960: p50 4.10 ms, p95 6.02 ms, p99 7.95 ms, "
            "worst 12.31 ms, 231.4 fps");
  // The line above ended at fps with overdraw left at its default; once it is set, a further part
  // is appended, with 1.836 rounded to 1.84.
  s.overdraw = 1.836;
  EXPECT_EQ(FormatSummary(s, 540, 960),
            "benchmark: 1800 frames at 540x960: p50 4.10 ms, p95 6.02 ms, p99 7.95 ms, "
            "worst 12.31 ms, 231.4 fps, overdraw 1.84 fragments per pixel");
}

TEST(FrameStatsTest, OverdrawIsTheMeanOfTheCountedFrames) {
  FrameStats stats;
  stats.Add(0.01);
  EXPECT_EQ(stats.Summary().overdraw, 0.0) << "no frame counted its fragments";
  // The mean divides by the frames that counted fragments, not by those added: 6.0 / 3 = 2.0,
  // although only one frame time was recorded.
  for (double f : {1.5, 2.5, 2.0}) stats.AddOverdraw(f);
  EXPECT_DOUBLE_EQ(stats.Summary().overdraw, 2.0);
}

}  // namespace
}  // namespace Engine::Gl
