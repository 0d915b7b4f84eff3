#include "engine/app/StepClock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

StepClock::StepClock(double step, int mostPerDraw)
    : step_(step > 0.0 ? step : 1.0 / 60.0), mostPerDraw_(std::max(1, mostPerDraw)) {}

int StepClock::Advance(double elapsed) {
  if (std::isfinite(elapsed) && elapsed > 0.0) owed_ += elapsed;
  // A display at exactly the game's rate owes one whole frame each time; the tolerance keeps
  // rounding in the sum from slipping a frame to the next draw.
  constexpr double kTolerance = 1e-9;
  const double whole = std::floor((owed_ + kTolerance) / step_);
  int frames = static_cast<int>(std::min(whole, static_cast<double>(mostPerDraw_)));
  if (whole > mostPerDraw_) {
    // A hitch: the time beyond the bound is dropped, keeping the share of a frame left over.
    const double keep = owed_ - whole * step_;
    dropped_ += owed_ - (frames * step_ + std::max(0.0, keep));
    ++hitches_;
    owed_ = frames * step_ + std::max(0.0, keep);
  }
  owed_ = std::max(0.0, owed_ - frames * step_);
  if (owed_ >= step_) owed_ = std::nextafter(step_, 0.0);  // alpha() stays below 1
  return frames;
}

}  // namespace Engine
