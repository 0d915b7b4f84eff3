#include "engine/prefs/PrefsWriter.h"

#include <pthread.h>
#include <sched.h>

#include <utility>

#include "engine/prefs/PrefsDatabase.h"

namespace Engine {

PrefsWriter::~PrefsWriter() {
  PrefsChanges dropped;
  Stop(&dropped);
}

void PrefsWriter::Start(PrefsDatabase* db) {
  PrefsChanges dropped;
  Stop(&dropped);
#ifdef ROLLWAY_NO_THREADS
  // A build without threads commits each save on the thread that makes it.
  (void)db;
#else
  std::lock_guard<std::mutex> lock(mutex_);
  db_ = db;
  stop_ = false;
  queue_.Clear();
  working_.Clear();
  committing_ = retry_ = checkpointWanted_ = false;
  handed_ = tried_ = committed_ = commits_ = 0;
  failedInRow_ = recoveredAfter_ = savesSince_ = 0;
  requested_ = served_ = checkpoints_ = 0;
  failure_.clear();
  failureToTell_.clear();
  report_.clear();
  lastReported_.clear();
  thread_ = std::thread(&PrefsWriter::Run, this);
#endif
}

void PrefsWriter::Stop(PrefsChanges* left) {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!queue_.Empty()) std::swap(*left, queue_);
  queue_.Clear();
  db_ = nullptr;
  done_.notify_all();
}

int64_t PrefsWriter::HandOver(PrefsChanges& changes) {
  if (changes.Empty()) return handed_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list handed over is the newer: what still waits goes under it.
    if (!queue_.Empty()) changes.PutUnder(queue_);
    std::swap(queue_, changes);
    ++handed_;
  }
  changes.Clear();
  wake_.notify_one();
  return handed_;
}

void PrefsWriter::Retry() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.Empty() || failedInRow_ == 0) return;
    retry_ = true;
  }
  wake_.notify_one();
}

bool PrefsWriter::Due() const { return !queue_.Empty() && (handed_ > tried_ || retry_); }

void PrefsWriter::WaitIdle() {
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return stop_ || (!committing_ && !Due()); });
}

PrefsWriter::Progress PrefsWriter::Poll() {
  Progress progress;
  std::lock_guard<std::mutex> lock(mutex_);
  progress.committed = committed_;
  progress.commits = commits_;
  progress.failing = failedInRow_ > 0;
  if (!failureToTell_.empty()) progress.failure = std::exchange(failureToTell_, {});
  progress.recoveredAfter = std::exchange(recoveredAfter_, 0);
  if (!report_.empty()) progress.report = std::exchange(report_, {});
  return progress;
}

bool PrefsWriter::Failing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failedInRow_ > 0;
}

std::string PrefsWriter::Failure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

void PrefsWriter::CheckpointAndWait() {
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  const int64_t request = ++requested_;
  checkpointWanted_ = true;
  wake_.notify_one();
  done_.wait(lock, [&] { return served_ >= request || stop_; });
}

int64_t PrefsWriter::Checkpoints() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return checkpoints_;
}

void PrefsWriter::Committed(int64_t upTo, int pages) {
  std::lock_guard<std::mutex> lock(mutex_);
  committed_ = upTo;
  ++commits_;
  if (failedInRow_ > 0) recoveredAfter_ += failedInRow_;
  failedInRow_ = 0;
  failure_.clear();
  if (++savesSince_ >= kWakeSaves || pages >= kWakePages) {
    savesSince_ = 0;
    checkpointWanted_ = true;
  }
}

void PrefsWriter::Failed(std::string cause) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++failedInRow_;
  // One report per cause: a full disk or a lock fails every try in a row the same way.
  if (cause != failure_) failureToTell_ = cause;
  failure_ = std::move(cause);
  // The changes handed over meanwhile are newer than the ones that failed.
  queue_.PutUnder(working_);
}

void PrefsWriter::Run() {
#if defined(SCHED_BATCH) && !defined(ROLLWAY_NO_THREADS)
  // Woken by a save, the writer does not push the saving thread off its processor: on a busy
  // machine that would hold the frame up for a time slice. A refusal changes nothing else.
  sched_param batch{};
  batch.sched_priority = 0;
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || Due() || checkpointWanted_; });
    if (stop_) break;
    if (Due()) {
      committing_ = true;
      const int64_t upTo = handed_;
      std::swap(working_, queue_);
      retry_ = false;
      lock.unlock();
      std::string error;
      const bool ok = db_->Commit(working_, &error);
      if (ok) {
        Committed(upTo, db_->WalPages());
      } else {
        Failed(std::move(error));
      }
      lock.lock();
      working_.Clear();
      tried_ = upTo;
      committing_ = false;
    } else {
      checkpointWanted_ = false;
      const int64_t serving = requested_;
      lock.unlock();
      std::string problem = db_->Checkpoint();
      lock.lock();
      if (problem != lastReported_ && !problem.empty() && report_.empty()) report_ = problem;
      lastReported_ = std::move(problem);
      ++checkpoints_;
      served_ = serving;
    }
    done_.notify_all();
  }
}

}  // namespace Engine
