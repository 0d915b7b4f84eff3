#pragma once
// Easing curves: they map the elapsed fraction u of a tween (0 to 1) to its progress. Every curve
// gives exactly 0 at u = 0 and exactly 1 at u = 1; the back and elastic curves overshoot between.
namespace Engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InElastic,
  OutElastic,
  InOutElastic
};

// The overshoot of the back curves and the amplitude of the elastic ones, unless a tween sets
// its own.
inline constexpr float kDefaultEaseAmplitude = 1.70158f;

// Progress of `ease` at u (clamped into [0, 1]). `duration` is the tween's length in seconds:
// the elastic curves measure their period in seconds, and a period of 0 means 0.3 x duration.
// `amplitude` is the elastic amplitude (below 1 it counts as 1) and the back overshoot.
float Evaluate(Ease ease, float u, float duration, float amplitude, float period);

// Less motion (a player's setting): while set, the back and elastic curves play as the sine curve
// of the same kind, without their overshoot and swing. Durations stay as they are, so whatever
// waits on a tween waits as long.
void SetCalmCurves(bool calm);
bool CalmCurves();

}  // namespace Engine
