#pragma once
// The integer preference store: signed 32-bit values by string key, kept in memory and made
// durable in an SQLite database `prefs.sqlite3` inside a data folder.
//
// - Reads always come from memory; nothing touches the disk until Save.
// - Save writes only the keys changed (and the wipe of DeleteAll) since the last successful Save,
//   in one transaction. A failed Save keeps everything pending for the next one and logs one
//   error per cause (not one per attempt). A save never waits for another process' lock, so it
//   never stalls a frame; only the final write of Close waits up to a second.
// - Close (and destruction) writes whatever is still pending, like an application quit; that
//   final write is not reported to the save observer, since the game did not ask for it.
// - A damaged database (not a database, failing the integrity check, an unexpected schema, a
//   stored value that is not a 32-bit integer) is moved aside to `prefs.sqlite3.damaged-N`, the
//   first N whose names are all free, with its -wal and -shm files; it is never deleted or
//   overwritten. One error line names both paths and play goes on with empty storage.
// - A store that was never opened still answers from memory; its Save fails with an error.
// - A save never syncs the disk: it appends to the database's write-ahead log, which a background
//   worker folds into the file (see PrefsCheckpointer). Close stops the worker and folds the
//   log once more itself, so a quit may wait on the disk.
//
// Main thread only (the worker is internal).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsCheckpointer.h"
#include "engine/prefs/PrefsDatabase.h"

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

  // Closes any open database, creates `dataDir` when needed and opens (or creates) the database
  // in it, loading every stored value. Returns false with a message naming the path in `error`
  // (when not null) if the folder cannot be created or the file cannot be opened at all. A
  // damaged file is not a failure: it is moved aside and the store starts empty.
  bool Open(const std::string& dataDir, std::string* error);
  // Closes any open database and starts an empty store that lives only in memory.
  void OpenInMemory();
  // Writes pending changes and closes the database; the in-memory values are dropped.
  void Close();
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
  // Commits the pending changes in one transaction. Returns false (and logs) on failure.
  bool Save();

  // `onSet` sees every SetInt, `onSave` every Save call. Either may be empty.
  void SetObserver(SetObserver_t onSet, SaveObserver_t onSave);

  // The file the background worker connects to, from the next Open on; "" (the default) is the
  // store's own file. Tests point it at a file that cannot be opened.
  void SetCheckpointFile(std::string path) { checkpointFile_ = std::move(path); }
  // Waits until the background worker has folded every save so far into the file (at once when
  // no worker runs). For tests and benchmarks.
  void CheckpointAndWait() { checkpointer_.CheckpointAndWait(); }
  // Checkpoints the background worker has finished since Open.
  int64_t BackgroundCheckpoints() const { return checkpointer_.Checkpoints(); }

 private:
  // Marks a key of values_ as changed.
  void MarkDirty(const std::string& key);
  // Writes the pending changes; false (logged) on failure, leaving them pending.
  bool Flush();
  void Reset();

  // Declared after db_ so that it stops before the database closes.
  PrefsDatabase db_;
  PrefsCheckpointer checkpointer_;
  std::string checkpointFile_;
  std::string path_;
  std::map<std::string, int32_t, std::less<>> values_;
  // The keys changed since the last successful save, sorted, each once: they point at keys of
  // values_ (whose nodes stay put until the store is cleared, which clears this too). The list
  // keeps its room, so marking a key during play allocates nothing.
  PrefsDatabase::Keys dirty_;
  bool wipePending_ = false;
  int failedSaves_ = 0;      // saves failed in a row
  std::string lastFailure_;  // the cause last logged
  SetObserver_t onSet_;
  SaveObserver_t onSave_;
};

}  // namespace Engine
