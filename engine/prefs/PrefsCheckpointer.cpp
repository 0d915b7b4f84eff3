#include "engine/prefs/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <utility>

namespace Engine {

PrefsCheckpointer::~PrefsCheckpointer() { Stop(); }

void PrefsCheckpointer::Start(const std::string& path) {
  Stop();
#ifdef ROLLWAY_NO_THREADS
  // A build without threads keeps no log to fold (see PrefsDatabase::Configure).
  (void)path;
  return;
#endif
  std::lock_guard<std::mutex> lock(mutex_);
  stop_ = false;
  wanted_ = false;
  savesSince_ = 0;
  requested_ = served_ = finished_ = 0;
  pendingReport_.clear();
  lastCause_.clear();
  worker_ = std::thread(&PrefsCheckpointer::Run, this, path);
}

std::string PrefsCheckpointer::Stop() {
  if (!worker_.joinable()) return {};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(pendingReport_, {});
}

std::string PrefsCheckpointer::Saved(int walPages) {
  if (!worker_.joinable()) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  if (++savesSince_ >= kWakeSaves || walPages >= kWakePages) {
    savesSince_ = 0;
    wanted_ = true;
    wake_.notify_one();
  }
  return std::exchange(pendingReport_, {});
}

void PrefsCheckpointer::CheckpointAndWait() {
  if (!worker_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  const int64_t request = ++requested_;
  wanted_ = true;
  wake_.notify_one();
  done_.wait(lock, [&] { return served_ >= request || stop_; });
}

int64_t PrefsCheckpointer::Checkpoints() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

void PrefsCheckpointer::Report(std::string problem) {
  if (problem == lastCause_) return;
  lastCause_ = problem;
  if (!problem.empty() && pendingReport_.empty()) pendingReport_ = std::move(problem);
}

void PrefsCheckpointer::Run(std::string path) {
  sqlite3* db = nullptr;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || wanted_; });
    if (stop_) break;
    wanted_ = false;
    const int64_t serving = requested_;
    lock.unlock();
    std::string problem = CheckpointOnce(&db, path);
    lock.lock();
    Report(std::move(problem));
    ++finished_;
    served_ = serving;
    done_.notify_all();
  }
  lock.unlock();
  sqlite3_close_v2(db);
}

std::string PrefsCheckpointer::CheckpointOnce(sqlite3** db, const std::string& path) {
  if (*db == nullptr) {
    // The game's connection made and checked the file: this one never creates it. A failed open
    // is tried again at the next checkpoint; until one works the log only grows.
    int rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE, nullptr);
    // A first read loads the schema and finds the write-ahead log.
    if (rc == SQLITE_OK) rc = sqlite3_exec(*db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = *db != nullptr ? sqlite3_errmsg(*db) : sqlite3_errstr(rc);
      sqlite3_close_v2(*db);
      *db = nullptr;
      return "cannot open a second connection to preference database '" + path +
             "' to fold its write-ahead log in the background: " + message +
             "; saves go on and the log is folded when the game quits";
    }
  }
  // Passive: copies what it can without waiting for the game's writes, which go on meanwhile.
  // Another process' checkpoint under way is no fault: the next one catches up.
  int rc = sqlite3_wal_checkpoint_v2(*db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY) return {};
  return "cannot fold the write-ahead log of preference database '" + path +
         "' into it in the background: " + sqlite3_errmsg(*db) + "; the next save tries again";
}

}  // namespace Engine
