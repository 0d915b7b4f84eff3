#pragma once
// Folds the preference database's write-ahead log back into the database file on a background
// thread. A checkpoint syncs the file to the disk, so the game's own connection never runs one:
// its saves only append to the log and tell this worker how long the log has grown. The worker
// has its own connection to the same file and runs a passive checkpoint (one that never waits for
// the game's writes) once the log has grown or enough saves have passed.
//
// A build without threads (ROLLWAY_NO_THREADS, the browser's) starts no worker: its database
// keeps no write-ahead log.
//
// Reports from the worker (its connection cannot be opened, a checkpoint fails) are handed back
// to the caller's thread by Saved and Stop, one per cause, so that all logging stays there.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace Engine {

class PrefsCheckpointer {
 public:
  // A checkpoint starts once the log holds this many pages, or after this many saves.
  static constexpr int kWakePages = 64;
  static constexpr int kWakeSaves = 32;

  PrefsCheckpointer() = default;
  ~PrefsCheckpointer();
  PrefsCheckpointer(const PrefsCheckpointer&) = delete;
  PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

  // Starts the worker on the database at `path` (stopping any earlier one first).
  void Start(const std::string& path);
  // Stops and joins the worker; a checkpoint under way finishes first. Returns any report the
  // worker left that was not handed out yet ("" when none).
  std::string Stop();
  bool Running() const { return worker_.joinable(); }

  // Called after each successful commit with the pages now in the log. Never waits on the disk:
  // it only takes the lock the worker holds between checkpoints. Returns a new report to log,
  // or "".
  std::string Saved(int walPages);

  // Asks for a checkpoint now and waits until one has finished after the request (at once when
  // the worker is not running). For tests and benchmarks that need the log folded.
  void CheckpointAndWait();
  // Checkpoints the worker has finished, failed or not.
  int64_t Checkpoints() const;

 private:
  void Run(std::string path);
  // The worker's step: opens the connection when needed and runs one checkpoint.
  // Returns what went wrong, or "".
  static std::string CheckpointOnce(sqlite3** db, const std::string& path);
  void Report(std::string problem);  // with mutex_ held

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker waits here for work or Stop
  std::condition_variable done_;  // CheckpointAndWait waits here for a finished checkpoint
  std::thread worker_;
  bool stop_ = false;
  bool wanted_ = false;        // a checkpoint is due
  int savesSince_ = 0;         // saves since the last checkpoint was asked for
  int64_t requested_ = 0;      // checkpoints asked for by CheckpointAndWait
  int64_t served_ = 0;         // the last request a finished checkpoint started after
  int64_t finished_ = 0;       // checkpoints finished
  std::string pendingReport_;  // waiting to be handed out
  std::string lastCause_;      // the cause last reported, so that each is reported once
};

}  // namespace Engine
