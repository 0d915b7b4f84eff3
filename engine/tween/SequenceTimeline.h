#pragma once
// The timeline of a sequence: steps (tweens or nested sequences), pauses and callbacks placed in
// time, and a playhead that moves over it in either direction.
//
// Moving the playhead visits every instant it crosses where a step starts or ends, in time order
// (reverse time order when it moves back), so a large jump runs everything it crosses exactly as
// small steps would. At each instant the entries are handled in timeline order: by start time,
// then in the order they were added. A step reads its start value when the playhead first reaches
// it; a callback fires when the playhead reaches it going forward and again when it passes it going
// back; a zero-length step is applied like a callback and undone on the way back.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Tween;

class SequenceTimeline {
 public:
  explicit SequenceTimeline(Tween& owner) : owner_(&owner) {}
  SequenceTimeline(const SequenceTimeline&) = delete;
  SequenceTimeline& operator=(const SequenceTimeline&) = delete;

  // Reuse (see TweenStorage): an emptied timeline starts over for another sequence.
  void Adopt(Tween& owner) { owner_ = &owner; }
  // Room for `entries` entries in every list, made now.
  void Reserve(size_t entries);
  // Lets go of every entry and forgets the layout and the playhead; the lists keep their room.
  void Clear();

  void Append(std::shared_ptr<Tween> step);
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> f);
  void Insert(double atTime, std::shared_ptr<Tween> step);
  void InsertCallback(double atTime, std::function<void()> f);

  // Fixes the layout; no entry can be added afterwards.
  void Lock();
  // Once the sequence is dead: lets go of every callback and step (the length stays).
  void Release();
  bool Locked() const { return locked_; }
  double Duration() const;

  // Moves the playhead to `time` (clamped into [0, Duration()]). `forward` gives the direction
  // when the playhead does not move (the first look at a loop's start). `offset` is passed on to
  // the steps (whole changes added by incremental loops). Silent moves fire no callbacks. Stops
  // early when a callback kills the owner.
  void MoveTo(double time, double offset, bool forward, bool silent);

  template <typename F>
  void ForEachStep(F&& f) const {
    for (const Entry& e : entries_)
      if (e.step) f(*e.step);
  }

 private:
  enum class Kind { Step, Interval, Callback };
  struct Entry {
    Kind kind = Kind::Step;
    bool appended = true;  // placed at the end, else at `at`
    double at = 0.0;       // an inserted entry's time; an interval's length
    std::shared_ptr<Tween> step;
    std::function<void()> callback;
    // Layout.
    double start = 0.0;
    double end = 0.0;
    // Playback.
    bool touched = false;  // the playhead has reached it (a step's start value is read)
    bool after = false;    // callbacks and zero-length steps: the playhead is past it
    double local = 0.0;    // steps: time into the step last applied
    double offset = 0.0;   // the offset it was last applied with
  };

  void Layout() const;
  // Handles the entries at playhead position `time`, coming from `from`: only those whose span
  // meets the stretch between the two need a look, unless the offset changed. False when the
  // owner was killed.
  bool VisitAt(double from, double time, double offset, bool forward, bool silent);
  bool Visit(Entry& e, double time, double offset, bool forward, bool silent);

  Tween* owner_;
  mutable std::vector<Entry> entries_;
  mutable double duration_ = 0.0;
  bool locked_ = false;
  struct Span {
    double start;
    double end;
  };
  std::vector<size_t> order_;     // non-interval entries in timeline order
  std::vector<Span> spans_;       // their spans, packed, in the same order
  std::vector<double> instants_;  // sorted, distinct starts and ends
  double playhead_ = 0.0;
  double offset_ = 0.0;  // the offset of the last visit
};

}  // namespace Engine
