#include "engine/tween/SequenceTimeline.h"

#include <algorithm>
#include <utility>

#include "engine/tween/Tween.h"

namespace Engine {

void SequenceTimeline::Append(std::shared_ptr<Tween> step) {
  Entry e;
  e.step = std::move(step);
  entries_.push_back(std::move(e));
}

void SequenceTimeline::AppendInterval(double seconds) {
  if (!(seconds > 0.0)) return;
  Entry e;
  e.kind = Kind::Interval;
  e.at = seconds;
  entries_.push_back(std::move(e));
}

void SequenceTimeline::AppendCallback(std::function<void()> f) {
  Entry e;
  e.kind = Kind::Callback;
  e.callback = std::move(f);
  entries_.push_back(std::move(e));
}

void SequenceTimeline::Insert(double atTime, std::shared_ptr<Tween> step) {
  Entry e;
  e.appended = false;
  e.at = atTime > 0.0 ? atTime : 0.0;  // also for NaN
  e.step = std::move(step);
  entries_.push_back(std::move(e));
}

void SequenceTimeline::InsertCallback(double atTime, std::function<void()> f) {
  Entry e;
  e.kind = Kind::Callback;
  e.appended = false;
  e.at = atTime > 0.0 ? atTime : 0.0;  // also for NaN
  e.callback = std::move(f);
  entries_.push_back(std::move(e));
}

void SequenceTimeline::Layout() const {
  double end = 0.0;
  for (Entry& e : entries_) {
    switch (e.kind) {
      case Kind::Interval:
        end += e.at;
        break;
      case Kind::Callback:
        e.start = e.end = e.appended ? end : e.at;
        end = std::max(end, e.start);
        break;
      case Kind::Step:
        e.start = e.appended ? end : e.at;
        e.end = e.start + e.step->RunDuration();
        end = std::max(end, e.end);
        break;
    }
  }
  duration_ = end;
}

double SequenceTimeline::Duration() const {
  // Until the sequence plays, steps may still change their loops: lay out afresh.
  if (!locked_) Layout();
  return duration_;
}

void SequenceTimeline::Lock() {
  if (locked_) return;
  Layout();
  locked_ = true;
  order_.clear();
  instants_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.kind == Kind::Interval) continue;
    order_.push_back(i);
    instants_.push_back(e.start);
    instants_.push_back(e.end);
  }
  // By start time, ties in the order added. An insertion sort: it needs no scratch memory, and
  // appended entries already come in order, so only inserted ones move.
  for (size_t i = 1; i < order_.size(); ++i) {
    const size_t moving = order_[i];
    size_t j = i;
    for (; j > 0 && entries_[order_[j - 1]].start > entries_[moving].start; --j)
      order_[j] = order_[j - 1];
    order_[j] = moving;
  }
  spans_.clear();
  for (size_t i : order_) spans_.push_back({entries_[i].start, entries_[i].end});
  std::sort(instants_.begin(), instants_.end());
  instants_.erase(std::unique(instants_.begin(), instants_.end()), instants_.end());
}

void SequenceTimeline::Release() {
  Lock();
  // The entries leave the list before anything is let go of, so nothing reached from a step or a
  // callback meets a half-emptied timeline. The owner is held by whoever releases it, so this
  // timeline is still there afterwards and takes the emptied list back for its room.
  std::vector<Entry> entries;
  entries.swap(entries_);
  order_.clear();
  spans_.clear();
  instants_.clear();
  for (Entry& e : entries)
    if (e.step) e.step->Release();
  entries.clear();
  if (entries_.capacity() == 0) entries_.swap(entries);
}

void SequenceTimeline::Reserve(size_t entries) {
  entries_.reserve(entries);
  order_.reserve(entries);
  spans_.reserve(entries);
  instants_.reserve(2 * entries);
}

void SequenceTimeline::Clear() {
  std::vector<Entry> entries;
  entries.swap(entries_);
  entries.clear();
  if (entries_.capacity() == 0) entries_.swap(entries);
  entries_.clear();
  duration_ = 0.0;
  locked_ = false;
  order_.clear();
  spans_.clear();
  instants_.clear();
  playhead_ = 0.0;
  offset_ = 0.0;
}

void SequenceTimeline::MoveTo(double time, double offset, bool forward, bool silent) {
  time = std::clamp(time, 0.0, duration_);
  if (time != playhead_) forward = time > playhead_;
  if (forward) {
    auto it = std::upper_bound(instants_.begin(), instants_.end(), playhead_);
    for (; it != instants_.end() && *it < time; ++it) {
      double from = std::exchange(playhead_, *it);
      if (!VisitAt(from, *it, offset, true, silent)) return;
    }
  } else {
    auto it = std::lower_bound(instants_.begin(), instants_.end(), playhead_);
    while (it != instants_.begin()) {
      --it;
      if (*it <= time) break;
      double from = std::exchange(playhead_, *it);
      if (!VisitAt(from, *it, offset, false, silent)) return;
    }
  }
  double from = std::exchange(playhead_, time);
  VisitAt(from, time, offset, forward, silent);
}

bool SequenceTimeline::VisitAt(double from, double time, double offset, bool forward, bool silent) {
  const bool all = offset != offset_;
  offset_ = offset;
  const double lo = std::min(from, time);
  const double hi = std::max(from, time);
  const size_t n = order_.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t j = forward ? k : n - 1 - k;
    if (!all && (spans_[j].start > hi || spans_[j].end < lo)) continue;
    if (!Visit(entries_[order_[j]], time, offset, forward, silent)) return false;
  }
  return true;
}

bool SequenceTimeline::Visit(Entry& e, double time, double offset, bool forward, bool silent) {
  // The checks on the entry itself come first: most entries have nothing to do at a given time,
  // and looking into the step would cost a memory fetch for each.
  const bool instant = e.kind == Kind::Callback || e.end <= e.start;
  if (instant) {
    bool cross = forward ? (!e.after && e.start <= time) : (e.after && e.start >= time);
    if (e.kind == Kind::Callback) {
      if (!cross) return true;
      e.after = forward;
      if (!silent && e.callback) e.callback();
      return !owner_->killed_;
    }
    // A reached zero-length step is re-applied when an incremental loop changed its offset.
    if (!cross && !(e.touched && offset != e.offset)) return true;
    if (e.step->killed_) return true;
    if (cross) e.after = forward;
    e.touched = true;
    e.offset = offset;
    e.step->GotoEdge(e.after, offset, silent);
    return !owner_->killed_;
  }
  if (!e.touched && time < e.start) return true;  // not reached yet
  const bool atEnd = time >= e.end;
  double local = atEnd ? e.end - e.start : std::max(time - e.start, 0.0);
  if (e.touched && local == e.local && offset == e.offset) return true;
  if (e.step->killed_) return true;
  e.touched = true;
  e.local = local;
  e.offset = offset;
  // The last instant of a step hands it its exact run length, so it ends exactly.
  e.step->GotoTime(atEnd ? e.step->RunDuration() : local, offset, silent);
  return !owner_->killed_;
}

}  // namespace Engine
