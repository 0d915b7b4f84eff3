#pragma once
// One tween or one sequence. A tween moves one value (through a driver) over a duration; a
// sequence is a timeline of tweens, pauses and callbacks. Both are made by a TweenManager and play
// from its next Update. Times are in seconds of scaled game time.
//
// Playback rules:
// - The start value is read just before the first advance, and that advance uses its whole delta.
// - Loops: Restart jumps back at each loop; Yoyo plays the odd loops as an exact time reversal of
//   the forward pass (callbacks of a yoyo sequence fire again on the way back, in reverse order);
//   Incremental adds the whole change once more every loop: an absolute move shifts its start
//   and end by its change, a relative one simply goes on. In an incremental sequence every step
//   is shifted by its own change, so relative steps keep turning or moving smoothly.
// - A loop boundary belongs to the next loop: exactly at the end of a restart loop the values
//   are back at their starts (the loop's end values and callbacks have been applied first).
// - OnStepComplete fires once per finished loop (several times if one update crosses several);
//   OnComplete fires once at the very end, never for endless loops.
// - A zero-duration tween jumps to its end at its first update. An endless zero-duration tween or
//   sequence finishes one loop per update (it cannot finish infinitely many).
// - Kill stops a tween where it is: no completion, no callbacks.
//
// Inside a sequence, a step is played by the sequence only: pausing it does nothing, killing it
// makes the sequence skip it. A step's loops count as set when the sequence first plays (an
// endless step plays one loop there), and its OnComplete fires each time the sequence plays it
// to its end going forward.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Tween;
class TweenDriver;
class TweenManager;
class SequenceTimeline;
using TweenPtr = std::shared_ptr<Tween>;

class Tween {
  struct Token {
    explicit Token() = default;
  };

 public:
  // Made only by TweenManager (the token is private to it): a single tween, which the manager
  // gives its driver at once, or an empty sequence.
  Tween(Token, float duration);
  explicit Tween(Token);
  ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease e);
  Tween& SetEase(Ease e, float amplitude, float period);
  // count -1 (or any negative) repeats forever; 0 counts as 1.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetId(std::string id);
  const std::string& Id() const { return id_; }
  Tween& SetTarget(const void* t);
  const void* Target() const { return target_; }
  Tween& OnStepComplete(std::function<void()> f);
  Tween& OnComplete(std::function<void()> f);

  // Sequence building. Ignored on a single tween and once the sequence has played an update.
  // A step must be a tween that has not played yet and is not already inside a sequence; it
  // leaves the top level and lives and dies with this sequence.
  Tween& Append(TweenPtr step);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> f);
  Tween& Insert(float atTime, TweenPtr step);
  Tween& InsertCallback(float atTime, std::function<void()> f);
  bool AcceptsSteps() const;

  bool IsSequence() const { return sequence_; }
  bool IsActive() const { return !killed_ && !completed_; }
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsNested() const { return nested_; }
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  void Kill();

  Ease GetEase() const { return ease_; }
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }
  // The loop being played (0 first) and the fraction of it played.
  int64_t CurrentLoop() const { return loop_; }
  double LoopProgress() const { return u_; }
  // One loop, in seconds.
  float Duration() const;

 private:
  friend class TweenManager;
  friend class SequenceTimeline;

  bool Endless() const { return loops_ < 0; }
  int64_t PlayedLoops() const { return Endless() ? 1 : loops_; }  // how a sequence plays it
  double LoopLength() const;
  double RunDuration() const;  // all loops inside a sequence
  bool AtEnd() const { return loop_ == PlayedLoops() - 1 && u_ >= 1.0; }
  double NetChangesPerRun() const;
  double OffsetFor(int64_t loop) const;

  // Top level: advance by `dt` seconds; returns true when this update completed the tween.
  bool Advance(double dt);
  // Inside a sequence: go to `time` seconds into the whole run, or to its start or end.
  void GotoTime(double time, double baseOffset, bool silent);
  void GotoEdge(bool end, double baseOffset, bool silent);

  void Start(bool silent);
  void MoveTo(int64_t loop, double u, bool silent);
  void PlayAt(double u, bool forward, bool silent);
  void EnterLoop(bool forward);
  void Retire(bool killed);  // ends every nested step with this sequence
  void Release();            // a dead tween lets go of its callbacks, driver and steps
  bool AcceptsStep(const TweenPtr& step) const;

  // The driver lives inside the tween, so a single tween is one block with its shared count.
  static constexpr size_t kDriverBytes = 128;
  template <typename Driver, typename... Args>
  void EmplaceDriver(Args&&... args) {
    static_assert(sizeof(Driver) <= kDriverBytes && alignof(Driver) <= alignof(std::max_align_t));
    DestroyDriver();
    driver_ = ::new (static_cast<void*>(driverBytes_)) Driver(std::forward<Args>(args)...);
  }
  void DestroyDriver();

  // A sequence's timeline comes from TweenStorage and goes back there with its room.
  struct GiveBackTimeline {
    void operator()(SequenceTimeline* timeline) const;
  };

  alignas(std::max_align_t) unsigned char driverBytes_[kDriverBytes];
  TweenDriver* driver_ = nullptr;                                 // in driverBytes_, or none
  std::unique_ptr<SequenceTimeline, GiveBackTimeline> timeline_;  // none once a sequence is dead
  bool sequence_ = false;
  double releasedLength_ = 0.0;  // a dead sequence's loop length, kept after its timeline left
  float duration_ = 0.0f;
  Ease ease_ = Ease::OutQuad;
  float amplitude_ = kDefaultEaseAmplitude;
  float period_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::string id_;
  const void* target_ = nullptr;
  std::function<void()> onStep_;
  std::function<void()> onComplete_;
  bool started_ = false;
  bool paused_ = false;
  bool killed_ = false;
  bool completed_ = false;
  bool nested_ = false;
  int64_t loop_ = 0;
  double u_ = 0.0;
  double baseOffset_ = 0.0;  // whole changes added by the enclosing sequences' incremental loops
};

}  // namespace Engine
