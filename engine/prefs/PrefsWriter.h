#pragma once
// Writes the preference store's saves on a thread of its own, so that the thread that plays never
// waits on the disk: a save hands its changes over (a swap of two lists under a lock held only
// for that) and goes on; the writer commits them to the database, and now and then folds the
// write-ahead log back into the file (a checkpoint, which syncs the disk). Changes handed over
// while a commit runs wait and go in the next one together, newest value first.
//
// The writer is the only user of the database while it runs. A commit that fails keeps its
// changes: they go back under whatever was handed over since and are tried again with the next
// handover (or a Retry), never in a loop of their own. Stop hands back what is still unwritten.
//
// Everything the writer has to say (a failed commit, a failed checkpoint) is handed to the
// caller's thread by Poll, one report per cause, so that all logging stays there.
//
// A build without threads (ROLLWAY_NO_THREADS, the browser's) never starts the writer: the store
// commits each save itself.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/PrefsChanges.h"

namespace Engine {

class PrefsDatabase;

class PrefsWriter {
 public:
  // A checkpoint starts once the log holds this many pages, or after this many commits.
  static constexpr int kWakePages = 64;
  static constexpr int kWakeSaves = 32;

  // What the writer has done, as Poll tells it.
  struct Progress {
    int64_t committed = 0;   // the last handover now in the file (handovers count from 1)
    int64_t commits = 0;     // commits that reached the file
    bool failing = false;    // the last commit failed; its changes wait for the next try
    std::string failure;     // a new cause of failed commits to report, or ""
    int recoveredAfter = 0;  // failed tries before a commit that went through again, or 0
    std::string report;      // a checkpoint's problem to report, or ""
  };

  PrefsWriter() = default;
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Starts the writer on `db`, open and checked, which it uses alone until Stop. No-op in a build
  // without threads.
  void Start(PrefsDatabase* db);
  // Lets a commit under way finish, stops and joins the writer, and puts into `left` what was
  // handed over and is not in the file (left as it is when nothing is). The database is the
  // caller's again.
  void Stop(PrefsChanges* left);
  bool Running() const { return thread_.joinable(); }

  // Hands `changes` over to be committed and leaves the list empty (it takes the room of an
  // older one). Never waits on the disk. Returns the number of this handover, the one Poll's
  // `committed` reaches once the changes are in the file. An empty list hands nothing over.
  int64_t HandOver(PrefsChanges& changes);
  // Tries the changes of a failed commit again, without new ones.
  void Retry();
  // Waits until the writer has no commit left to try: every handover so far is in the file, or
  // failed its last try (a checkpoint may still run).
  void WaitIdle();
  Progress Poll();
  // Whether the last commit failed.
  bool Failing() const;
  // The cause of the last failed commit ("" when the last one went through).
  std::string Failure() const;

  // Asks for a checkpoint now and waits until one has finished after the request (at once when
  // the writer is not running). For tests and benchmarks that need the log folded.
  void CheckpointAndWait();
  // Checkpoints the writer has finished, failed or not.
  int64_t Checkpoints() const;

 private:
  void Run();
  // With mutex_ held: a commit is due (new changes, or a retry asked for).
  bool Due() const;
  // Books a commit that reached the file, up to handover `upTo`, with `pages` now in the log.
  // Its own function, so that a debugger can stop the game just after a commit.
  [[gnu::noinline]] void Committed(int64_t upTo, int pages);
  void Failed(std::string cause);

  PrefsDatabase* db_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the writer waits here for work or Stop
  std::condition_variable done_;  // WaitIdle and CheckpointAndWait wait here
  std::thread thread_;
  bool stop_ = false;
  PrefsChanges queue_;       // handed over, not yet taken
  PrefsChanges working_;     // being committed (the writer's alone meanwhile)
  bool committing_ = false;  // a commit is under way
  int64_t handed_ = 0;       // handovers so far
  int64_t tried_ = 0;        // the last handover a finished commit held
  bool retry_ = false;       // a failed commit is to be tried again
  int64_t committed_ = 0;
  int64_t commits_ = 0;
  int failedInRow_ = 0;
  std::string failure_;        // the cause of the last failed commit
  std::string failureToTell_;  // a new cause, for the next Poll
  int recoveredAfter_ = 0;     // for the next Poll
  bool checkpointWanted_ = false;
  int savesSince_ = 0;        // commits since the last checkpoint was asked for
  int64_t requested_ = 0;     // checkpoints asked for by CheckpointAndWait
  int64_t served_ = 0;        // the last request a finished checkpoint started after
  int64_t checkpoints_ = 0;   // checkpoints finished
  std::string report_;        // a checkpoint's problem, waiting to be handed out
  std::string lastReported_;  // the checkpoint problem last reported, each reported once
};

}  // namespace Engine
