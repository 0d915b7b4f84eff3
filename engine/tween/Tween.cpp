/*
 * Turns elapsed time into a loop number and a fraction of that loop, then visits the loop
 * boundaries on the way so that values and callbacks come in order. Advance drives top-level
 * tweens, GotoTime and GotoEdge drive nested steps; all three start the tween on first use and go
 * through MoveTo, which calls PlayAt for each stop. PlayAt hands the eased progress to the driver
 * or the timeline. The position lives in loop_ and u_. A callback may kill the tween, so killed_
 * is tested again after calls that can run one.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenStorage.h"

namespace Engine {
namespace {

// One update plays at most this many loops; only a loop far shorter than a frame gets near it,
// and the cap keeps such a tween from stalling the game.
constexpr int64_t kMaxLoopsPerUpdate = int64_t{1} << 20;

}  // namespace

// The comparison also fails for NaN, so that becomes 0 just as a negative duration does.
Tween::Tween(Token, float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

Tween::Tween(Token)
    : timeline_(TweenStorage::TakeTimeline(*this)), sequence_(true), ease_(Ease::Linear) {}

Tween::~Tween() { DestroyDriver(); }

// The driver sits in driverBytes_, so only its destructor runs and no memory is freed. The null
// pointer lets Release and the destructor both call this.
void Tween::DestroyDriver() {
  if (!driver_) return;
  driver_->~TweenDriver();
  driver_ = nullptr;
}

void Tween::GiveBackTimeline::operator()(SequenceTimeline* timeline) const {
  TweenStorage::GiveTimeline(timeline);
}

Tween& Tween::SetEase(Ease e) {
  ease_ = e;
  return *this;
}

Tween& Tween::SetEase(Ease e, float amplitude, float period) {
  ease_ = e;
  amplitude_ = amplitude;
  period_ = period;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const void* t) {
  target_ = t;
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> f) {
  onStep_ = std::move(f);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> f) {
  onComplete_ = std::move(f);
  return *this;
}

bool Tween::AcceptsSteps() const { return IsSequence() && !started_ && !nested_ && IsActive(); }

// Refusing the sequence itself keeps it from owning itself, and refusing nested steps keeps a step
// in one timeline only.
bool Tween::AcceptsStep(const TweenPtr& step) const {
  return AcceptsSteps() && step && step.get() != this && !step->nested_ && !step->started_ &&
         step->IsActive();
}

Tween& Tween::Append(TweenPtr step) {
  if (!AcceptsStep(step)) return *this;
  step->nested_ = true;
  timeline_->Append(std::move(step));
  return *this;
}

Tween& Tween::AppendInterval(float seconds) {
  if (AcceptsSteps()) timeline_->AppendInterval(seconds);
  return *this;
}

Tween& Tween::AppendCallback(std::function<void()> f) {
  if (AcceptsSteps()) timeline_->AppendCallback(std::move(f));
  return *this;
}

Tween& Tween::Insert(float atTime, TweenPtr step) {
  if (!AcceptsStep(step)) return *this;
  step->nested_ = true;
  timeline_->Insert(atTime, std::move(step));
  return *this;
}

Tween& Tween::InsertCallback(float atTime, std::function<void()> f) {
  if (AcceptsSteps()) timeline_->InsertCallback(atTime, std::move(f));
  return *this;
}

// Only sets flags; the driver and timeline stay until Release, so a callback may kill the tween
// that is running it.
void Tween::Kill() {
  if (!IsActive()) return;
  killed_ = true;
  Retire(true);
}

void Tween::Retire(bool killed) {
  if (!timeline_) return;
  timeline_->ForEachStep([killed](Tween& step) {
    // A step that has already ended keeps its own outcome: one killed earlier does not become
    // completed with the sequence.
    if (!step.IsActive()) return;
    (killed ? step.killed_ : step.completed_) = true;
    step.Retire(killed);
  });
}

void Tween::Release() {
  if (IsActive()) return;
  onStep_ = nullptr;
  onComplete_ = nullptr;
  DestroyDriver();
  if (timeline_) {
    // The timeline goes back to the storage now, not when the last holder lets go of the
    // sequence: a node may keep its finished sequence for a long time.
    timeline_->Release();
    releasedLength_ = timeline_->Duration();
    timeline_.reset();
  }
}

float Tween::Duration() const { return static_cast<float>(LoopLength()); }

double Tween::LoopLength() const {
  if (timeline_) return timeline_->Duration();
  return sequence_ ? releasedLength_ : duration_;
}

double Tween::RunDuration() const { return LoopLength() * static_cast<double>(PlayedLoops()); }

// Whole changes left behind by one full run: 3 incremental loops leave 3, 3 yoyo loops leave 1, 4
// yoyo loops leave 0, and restart loops leave 1.
double Tween::NetChangesPerRun() const {
  switch (loopType_) {
    case LoopType::Incremental:
      return static_cast<double>(PlayedLoops());
    case LoopType::Yoyo:
      return static_cast<double>(PlayedLoops() % 2);
    case LoopType::Restart:
      break;
  }
  return 1.0;
}

// With baseOffset_ 2 and 3 incremental loops, loop 1 plays from 2 x 3 + 1 = 7 changes.
double Tween::OffsetFor(int64_t loop) const {
  double own = loopType_ == LoopType::Incremental ? static_cast<double>(loop) : 0.0;
  return baseOffset_ * NetChangesPerRun() + own;
}

void Tween::Start(bool silent) {
  // Set before anything plays, so callbacks run by this first step can no longer add steps.
  started_ = true;
  if (timeline_) timeline_->Lock();
  if (driver_) driver_->Begin();
  loop_ = 0;
  u_ = 0.0;
  PlayAt(0.0, true, silent);
}

void Tween::PlayAt(double u, bool forward, bool silent) {
  // Compared with the old u_ before it is overwritten; playing 1.0 again at the end does not fire
  // the step callback twice.
  const bool arriving = forward && u >= 1.0 && u_ < 1.0;
  u_ = u;
  const bool mirrored = loopType_ == LoopType::Yoyo && (loop_ % 2) != 0;
  const double len = LoopLength();
  const float eased = Evaluate(ease_, static_cast<float>(mirrored ? 1.0 - u : u),
                               static_cast<float>(len), amplitude_, period_);
  const double offset = OffsetFor(loop_);
  if (driver_) {
    driver_->Apply(offset, eased);
  } else if (timeline_) {
    // An odd yoyo loop reads the curve at 1 - u, so the timeline runs opposite to the tween's own
    // direction.
    timeline_->MoveTo(static_cast<double>(eased) * len, offset, forward != mirrored, silent);
    if (killed_) return;
  }
  if (arriving && !silent && onStep_) onStep_();
}

void Tween::EnterLoop(bool forward) {
  // A sequence's values follow from where its steps are, so a restart (or incremental) loop
  // puts every step back to its start, silently; a single tween is placed by PlayAt alone.
  if (!timeline_ || loopType_ == LoopType::Yoyo) return;
  // MoveTo has already changed loop_, so this is the offset of the loop being entered.
  const double offset = OffsetFor(loop_);
  if (forward) {
    timeline_->MoveTo(0.0, offset, false, true);
  } else {
    timeline_->MoveTo(timeline_->Duration(), offset, true, true);
  }
}

void Tween::MoveTo(int64_t loop, double u, bool silent) {
  const bool forward = loop > loop_ || (loop == loop_ && u >= u_);
  if (forward) {
    while (loop_ < loop) {
      // Loops of a single tween that nobody listens to leave nothing behind: skip them.
      if (driver_ && !onStep_ && loop - loop_ > 1) loop_ = loop - 1;
      // Finishes the current loop before entering the next. Going from loop 2 to 7 with the skip,
      // loop_ becomes 6, is played to its end, and then 7 begins.
      PlayAt(1.0, true, silent);
      if (killed_) return;
      ++loop_;
      EnterLoop(true);
      u_ = 0.0;
      PlayAt(0.0, true, silent);
      if (killed_) return;
    }
    PlayAt(u, true, silent);
  } else {
    // Going back, each loop is rewound to its start before the previous one is entered at its end;
    // no step callback fires in this direction.
    while (loop_ > loop) {
      PlayAt(0.0, false, silent);
      if (killed_) return;
      --loop_;
      EnterLoop(false);
      u_ = 1.0;
      PlayAt(1.0, false, silent);
      if (killed_) return;
    }
    PlayAt(u, false, silent);
  }
}

bool Tween::Advance(double dt) {
  if (!started_) {
    Start(false);
    if (killed_) return false;
  }
  const double len = LoopLength();
  int64_t loop = loop_;
  double u = 1.0;
  if (!(len > 0.0)) {
    if (Endless()) {
      // The first update finds u_ at 0 and finishes loop 0; later ones find it at 1 and finish one
      // more loop each.
      if (u_ >= 1.0) ++loop;
    } else {
      loop = loops_ - 1;
    }
  } else {
    // With a length of 2, u_ at 0.75 and dt 1, q is 1.25: one loop further, at 0.25.
    double q = u_ + std::max(dt, 0.0) / len;  // in loops, from the start of the current one
    if (!Endless() && static_cast<double>(loop_) + q >= static_cast<double>(loops_)) {
      loop = loops_ - 1;
    } else {
      double whole = std::floor(q);
      // The negated test also catches NaN, and the cap avoids casting a value too large for
      // int64_t.
      if (!(whole <= static_cast<double>(kMaxLoopsPerUpdate))) {
        loop += kMaxLoopsPerUpdate;
        u = std::isfinite(q) ? q - whole : 0.0;
      } else {
        loop += static_cast<int64_t>(whole);
        u = q - whole;
      }
    }
  }
  MoveTo(loop, u, false);
  if (killed_ || Endless() || !AtEnd()) return false;
  // Marked complete and its steps retired before the callback, which therefore sees an inactive
  // tween and cannot kill it.
  completed_ = true;
  Retire(false);
  if (onComplete_) onComplete_();
  return true;
}

void Tween::GotoTime(double time, double baseOffset, bool silent) {
  if (killed_) return;
  // Stored before Start, whose first PlayAt already uses it.
  baseOffset_ = baseOffset;
  if (!started_) {
    Start(silent);
    if (killed_) return;
  }
  const double len = LoopLength();
  const int64_t loops = PlayedLoops();
  int64_t loop = loops - 1;
  double u = 1.0;
  // With a length of 2 and 3 loops, time 4 is the start of loop 2, while 6 or more is its end. A
  // zero length goes straight to the end.
  if (len > 0.0 && time < len * static_cast<double>(loops)) {
    double q = std::max(time, 0.0) / len;
    // The minimum guards against the division rounding up to the loop count.
    loop = std::min(loops - 1, static_cast<int64_t>(std::floor(q)));
    u = std::clamp(q - static_cast<double>(loop), 0.0, 1.0);
  }
  const bool forward = loop > loop_ || (loop == loop_ && u >= u_);
  // Noted before MoveTo changes the position, so staying at the end does not fire OnComplete
  // again, but returning after a rewind does.
  const bool wasAtEnd = AtEnd();
  MoveTo(loop, u, silent);
  if (killed_) return;
  if (forward && !wasAtEnd && AtEnd() && !silent && !Endless() && onComplete_) onComplete_();
}

void Tween::GotoEdge(bool end, double baseOffset, bool silent) {
  if (killed_) return;
  baseOffset_ = baseOffset;
  if (!started_) {
    Start(silent);
    if (killed_) return;
  }
  const bool wasAtEnd = AtEnd();
  if (end) {
    // Lands on exactly 1.0 without dividing a time, and still plays the loops in between.
    MoveTo(PlayedLoops() - 1, 1.0, silent);
  } else {
    MoveTo(0, 0.0, silent);
  }
  if (killed_) return;
  if (end && !wasAtEnd && AtEnd() && !silent && !Endless() && onComplete_) onComplete_();
}

}  // namespace Engine
