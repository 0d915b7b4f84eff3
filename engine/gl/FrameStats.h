#pragma once
// Frame-time figures of a measured run: every frame's duration is kept, and the summary gives
// the median and the slow tail (nearest-rank percentiles) with the frames per second over the run.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Gl {

struct FrameSummary {
  int64_t frames = 0;
  double p50 = 0.0;  // seconds
  double p95 = 0.0;
  double p99 = 0.0;
  double worst = 0.0;
  double fps = 0.0;  // frames over the summed frame times; 0 when nothing was measured
  // Fragments written per pixel of the frame, averaged over the frames that counted them (what
  // the depth test let through in the 3D pass plus the interface); 0 when none were counted.
  double overdraw = 0.0;
};

class FrameStats {
 public:
  void Add(double seconds) { times_.push_back(seconds); }
  // One frame's fragments per pixel (from the renderer's fragment counter).
  void AddOverdraw(double fragmentsPerPixel) {
    overdrawSum_ += fragmentsPerPixel;
    ++overdrawFrames_;
  }
  int64_t count() const { return static_cast<int64_t>(times_.size()); }

  // The nearest-rank percentile: the smallest duration that at least `percent` of the frames do
  // not exceed. 0 with no frames; `percent` is clamped to [0, 100].
  double Percentile(double percent) const;
  FrameSummary Summary() const;

 private:
  std::vector<double> times_;
  double overdrawSum_ = 0.0;
  int64_t overdrawFrames_ = 0;
};

// One line for people and scripts alike, e.g.
// "benchmark: 1800 frames at 540x960: p50 4.10 ms, p95 6.02 ms, p99 7.95 ms, worst 12.31 ms, 231.4
// fps" followed by ", overdraw 1.84 fragments per pixel" when fragments were counted.
std::string FormatSummary(const FrameSummary& summary, int width, int height);

}  // namespace Engine::Gl
