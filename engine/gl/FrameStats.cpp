/*
 * Keeps frame times in seconds and boils them down to percentiles, the worst frame and a rate;
 * milliseconds appear only in the formatted line. Without frames the figures stay 0.
 */
#include "engine/gl/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Engine::Gl {

double FrameStats::Percentile(double percent) const {
  if (times_.empty()) return 0.0;
  std::vector<double> sorted = times_;
  std::sort(sorted.begin(), sorted.end());
  const double p = std::clamp(percent, 0.0, 100.0);
  // Rank in 1..n; the small epsilon keeps an exact product (e.g. 95% of 20) from rounding up.
  const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()) - 1e-9);
  // Ranks count from 1, indices from 0: of 20 frames, 95% is rank 19, index 18, and 99% rounds
  // 19.8 up to rank 20. Rank 0, from 0%, is raised to 1.
  const size_t index = static_cast<size_t>(std::max(rank, 1.0)) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

FrameSummary FrameStats::Summary() const {
  FrameSummary s;
  s.frames = count();
  if (times_.empty()) return s;
  s.p50 = Percentile(50.0);
  s.p95 = Percentile(95.0);
  s.p99 = Percentile(99.0);
  s.worst = *std::max_element(times_.begin(), times_.end());
  const double total = std::accumulate(times_.begin(), times_.end(), 0.0);
  // Frames over total time, not the mean of single rates: 10 ms and 30 ms give 2 / 0.04 = 50,
  // where averaging the rates would give 67.
  s.fps = total > 0.0 ? static_cast<double>(times_.size()) / total : 0.0;
  if (overdrawFrames_ > 0) s.overdraw = overdrawSum_ / static_cast<double>(overdrawFrames_);
  return s;
}

std::string FormatSummary(const FrameSummary& s, int width, int height) {
  char line[256];
  std::snprintf(
      line, sizeof line,
      "benchmark: %lld frames at %dx%d: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms, "
      "%.1f fps",
      static_cast<long long>(s.frames), width, height, s.p50 * 1000.0, s.p95 * 1000.0,
      s.p99 * 1000.0, s.worst * 1000.0, s.fps);
  std::string out = line;
  if (s.overdraw > 0.0) {
    std::snprintf(line, sizeof line, ", overdraw %.2f fragments per pixel", s.overdraw);
    out += line;
  }
  return out;
}

}  // namespace Engine::Gl
