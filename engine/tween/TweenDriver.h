#pragma once
// What a single tween does to its value. The tween decides when and how far; the driver reads the
// start value and writes the value for a given progress.

namespace Engine {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;

  // Reads the start value. Called once, just before the tween's first advance.
  virtual void Begin() = 0;

  // Writes the value at `eased` progress (0 = start, 1 = end; the back and elastic curves go
  // beyond). `offset` is how many whole changes incremental loops have added so far: loop k of
  // an incremental tween plays from start + k x change. Shakes ignore it.
  virtual void Apply(double offset, float eased) = 0;
};

}  // namespace Engine
