#pragma once
// The SQLite side of the preference store: one table
// `prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)` in WAL mode with synchronous=NORMAL.
// A commit never checkpoints (that syncs the disk): it only appends to the write-ahead log,
// whose length WalPages tells, and the log is folded back by Checkpoint (the store's writer
// thread runs it now and then, and once more at the end).
// Every statement binds its values; no SQL text is ever built from keys. Opening checks the file
// (integrity, the exact table, the values) and then makes one small commit, so a file that cannot
// take a write is found at once; until the checks pass, closing never folds the log into it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefsChanges.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class PrefsDatabase {
 public:
  enum class Status {
    Ok,        // open, checked and loaded
    Damaged,   // the file is there but is not a sound preference database
    Failed,    // the file cannot be opened at all (permissions, not a file, ...)
    ReadOnly,  // sound and loaded, but SQLite will not write it (a newer file format, ...)
  };
  using Values = std::map<std::string, int32_t, std::less<>>;

  PrefsDatabase() = default;
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Opens the database at `path`, creating it when absent, checks it and fills `values` with
  // every stored pair. On anything but Ok the database is closed again, `values` may hold a
  // partial load and `problem` says what is wrong. With `checkOnly` the file is checked and
  // loaded, never written, and closed again whatever the verdict.
  Status Open(const std::string& path, Values* values, std::string* problem,
              bool checkOnly = false);
  // An empty database that lives in memory only.
  Status OpenInMemory(std::string* problem);
  bool IsOpen() const { return db_ != nullptr; }
  void Close();
  // How long a commit waits for a lock held by another process (0: it never sleeps, and only
  // retries for the moment the background checkpoint may hold a lock).
  void SetBusyTimeout(int millis);

  // One transaction: removes every row first when the changes wipe, then writes each of them.
  // On failure nothing is written.
  bool Commit(const PrefsChanges& changes, std::string* error);
  // Pages in the write-ahead log after the last commit (0 before any).
  int WalPages() const { return walPages_; }
  // Folds what it can of the write-ahead log into the database now (never waiting for another
  // connection), syncing it. Returns what went wrong, or "" (another process' checkpoint under
  // way is no fault: the next one catches up).
  std::string Checkpoint();

  // Reads every row of the database at `path` that can be read and holds a text key and a 32-bit
  // integer value into `values`, skipping the rest: for a copy of a damaged file (it may change
  // the file it reads). Returns the rows skipped or unreadable, or -1 when no table could be read.
  static int Salvage(const std::string& path, Values* values);

  // Moves `path` and its -wal and -shm companions to `path`.damaged-N, for the first N whose
  // three names are all free. Returns the new path of the main file, or "" with `error` set.
  static std::string MoveAside(const std::string& path, std::string* error);

 private:
  Status Check(std::string* problem);
  Status CheckSchema(bool* empty, std::string* problem);
  Status Load(Values* values, std::string* problem);
  Status Configure(bool create, std::string* problem);
  Status Fail(int rc, std::string* problem);
  int Exec(const char* sql);
  static int RetryWithoutSleeping(void* unused, int attempts);
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int walPages_ = 0;
};

}  // namespace Engine
