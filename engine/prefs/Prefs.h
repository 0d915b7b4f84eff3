#pragma once
// The integer preference store: signed 32-bit values by string key, kept in memory and made
// durable in an SQLite database `prefs.sqlite3` inside a data folder.
//
// - Reads always come from memory; nothing touches the disk until Save.
// - One store at a time per data folder: Open takes a lock on `prefs.lock` in it, held until
//   Close, and refuses a folder another store (in this process or another) holds.
// - Save hands the keys changed (and the wipe of DeleteAll) since the last Save to a writer
//   thread (see PrefsWriter), which commits them in one transaction; the thread that saves never
//   waits on the disk. Changes handed over while the writer is busy go in its next commit.
// - A commit that fails keeps its changes for the next try (every later Save retries) and logs
//   one error per cause (not one per try); SaveFailing tells until a commit goes through. A
//   commit never waits for another process' lock; only the final write of Close waits up to a
//   second.
// - Between BeginBatch and its EndBatch, Save only notes that a save is wanted; the outermost
//   EndBatch saves once, so changes that belong together (coins paid and what they bought) reach
//   the disk in one transaction or not at all.
// - Close (and destruction) lets the writer finish, then writes whatever is still pending itself,
//   like an application quit (so a quit may wait on the disk); that final write is not reported
//   to the save observer, since the game did not ask for it. Nothing handed over is lost.
// - The save observer hears of each Save whose changes reached the file, in order, once the
//   store learns of it: at a later Save, Poll or Close. With SetWaitForCommits, Save waits for
//   its own commit, so the observer and SaveFailing tell of it as Save returns.
// - Opening checks a copy of the files, never the files themselves. A damaged database (not a
//   database, failing the integrity check, an unexpected schema, a stored value that is not a
//   32-bit integer) is moved aside to `prefs.sqlite3.damaged-N`, the first N whose names are all
//   free, with its -wal and -shm files, exactly as found; it is never deleted or overwritten.
//   Every row of it that can still be read and holds a 32-bit integer goes on in a new file. One
//   error line names both paths; TakeRecoveryNotice tells the game once.
// - A store that was never opened still answers from memory; its Save fails with an error.
// - A commit never syncs the disk: it appends to the database's write-ahead log, which the
//   writer folds into the file now and then (a checkpoint syncs).
// - In memory (OpenInMemory), and in a build without threads (ROLLWAY_NO_THREADS, the
//   browser's), there is no writer: Save commits before it returns, the observer is told at once,
//   and a database file keeps no log.
//
// Main thread only (the writer is internal).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsChanges.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsWriter.h"

namespace Engine {

class Prefs {
 public:
  using SetObserver_t = std::function<void(const std::string& key, int32_t value)>;
  using SaveObserver_t = std::function<void()>;

  // The database file name inside the data folder.
  static constexpr const char* kFileName = "prefs.sqlite3";

  Prefs() = default;
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The process-wide store the game uses.
  static Prefs& Instance();

  // $XDG_DATA_HOME/rollway when that is an absolute path, else $HOME/.local/share/rollway.
  static std::string DefaultDataDir();

  // The lock file inside the data folder; it holds the number of the process that plays.
  static constexpr const char* kLockName = "prefs.lock";

  // Closes any open database, creates `dataDir` when needed, locks it and opens (or creates) the
  // database in it, loading every stored value. Returns false with a message naming the path in
  // `error` (when not null) if the folder cannot be created, another store holds it, or the file
  // cannot be opened or written at all. A damaged file is not a failure: it is moved aside and
  // the store starts with what could be read of it.
  bool Open(const std::string& dataDir, std::string* error);
  // Closes any open database and starts an empty store that lives only in memory.
  void OpenInMemory();
  // Writes pending changes and closes the database; the in-memory values are dropped. Returns
  // false, with the cause in `error` when not null, if changes could not be written.
  bool Close(std::string* error = nullptr);
  bool IsOpen() const { return db_.IsOpen(); }
  // The database file in use ("" when closed or in memory).
  const std::string& Path() const { return path_; }

  // The stored value, 0 when the key is absent.
  int32_t GetInt(std::string_view key) const;
  void SetInt(std::string_view key, int32_t value);
  bool Has(std::string_view key) const;
  // Every stored key, in sorted order.
  std::vector<std::string> Keys() const;
  // Removes every key; Save makes the removal durable.
  void DeleteAll();
  // Hands the pending changes to the writer (or, without one, commits them in one transaction).
  // Returns false when the store is not open or the last commit failed (logged; the changes wait
  // and this save tried them again), true otherwise. Inside a batch it only notes the save for
  // the batch's end and returns true.
  bool Save();
  // Takes in what the writer has done since: tells the save observer of the commits, logs the
  // failures. Save and Close do it too.
  void Poll();
  // Waits until the writer has tried every change handed over so far, then polls. Returns
  // whether they are all in the file (at once without a writer).
  bool WaitForCommits();
  // While on, each Save waits for its own commit: for a run whose trace books every save in the
  // frame that made it. Off (the default), no save waits.
  void SetWaitForCommits(bool wait) { waitForCommits_ = wait; }
  // Batches nest; the outermost EndBatch saves when a Save was asked for inside.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  // Whether the last commit failed (the changes wait in memory), and why.
  bool SaveFailing() const;
  std::string SaveFailure() const;
  // True once after an Open that found the database damaged and kept what it could read.
  bool TakeRecoveryNotice() { return std::exchange(recoveryNotice_, false); }

  // Successful commits to the file since Open, as far as the store knows (see Poll): a driver
  // that must copy the file elsewhere to keep it (the browser's storage, which has no writer)
  // copies it when this number moves.
  int64_t Commits() const { return commits_; }

  // `onSet` sees every SetInt, `onSave` every Save whose changes were committed. Either may be
  // empty.
  void SetObserver(SetObserver_t onSet, SaveObserver_t onSave);

  // Waits until the writer has folded every commit so far into the file (at once when no writer
  // runs). For tests and benchmarks.
  void CheckpointAndWait() {
    writer_.WaitIdle();
    writer_.CheckpointAndWait();
  }
  // Checkpoints the writer has finished since Open.
  int64_t BackgroundCheckpoints() const { return writer_.Checkpoints(); }

 private:
  // Marks a key of values_ as changed.
  void MarkDirty(const std::string& key);
  // Moves the pending changes into changes_ (after what it holds) and clears them.
  void TakePending();
  // Commits the pending changes on this thread; false (logged) on failure, leaving them pending.
  bool Flush();
  // Logs a commit that failed for a new cause, and one that went through after failed tries.
  void LogFailure(const std::string& cause);
  static void LogRecovery(int failedTries);
  // Reports what the writer did: logs, commits counted, the save observer told.
  void TakeProgress(const PrefsWriter::Progress& progress);
  void Reset();
  bool Lock(const std::string& dataDir, std::string* error);
  void Unlock();
  // Checks a copy of the database at `path`; fills `values` with what it holds (all of a sound
  // or read-only file, what can be read of a damaged one). Ok when the copy could not be made.
  PrefsDatabase::Status Inspect(const std::string& path, PrefsDatabase::Values* values,
                                std::string* problem);
  // Moves the file at `path` aside and starts a new one holding `carried`.
  PrefsDatabase::Status StartOver(const std::string& path, const std::string& problem,
                                  const PrefsDatabase::Values& carried, bool damaged);

  // Declared after db_ so that it stops before the database closes.
  PrefsDatabase db_;
  PrefsWriter writer_;
  std::string path_;
  std::map<std::string, int32_t, std::less<>> values_;
  // The keys changed since the last successful save, sorted, each once: they point at keys of
  // values_ (whose nodes stay put until the store is cleared, which clears this too). The list
  // keeps its room, so marking a key during play allocates nothing.
  std::vector<const std::string*> dirty_;
  bool wipePending_ = false;
  // Changes on their way to the writer, or (without one, or once it stopped) waiting for a
  // commit on this thread under the ones in dirty_.
  PrefsChanges changes_;
  int failedSaves_ = 0;      // commits failed in a row, without a writer
  std::string lastFailure_;  // the cause last logged
  int64_t commits_ = 0;
  int64_t reported_ = 0;       // the last handover told to the save observer
  int64_t writerCommits_ = 0;  // the writer's commits counted in commits_
  bool waitForCommits_ = false;
  int batchDepth_ = 0;
  bool batchSave_ = false;  // a Save was asked for inside the batch
  bool recoveryNotice_ = false;
  int lockFd_ = -1;
  SetObserver_t onSet_;
  SaveObserver_t onSave_;
  std::string observedKey_;  // the key handed to onSet_
  bool observing_ = false;   // onSet_ is running
};

}  // namespace Engine
