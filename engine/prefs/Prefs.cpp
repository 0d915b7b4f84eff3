/*
 * Keeps integer preferences in a map that answers every read, and writes changes to SQLite in
 * batches. SetInt and DeleteAll only record what is pending; Flush commits it for both Save and
 * Close, and clears the record only on success. Open loads the map, replacing a file that is
 * damaged or read-only, and starts the checkpoint worker last. Pending keys are pointers into the
 * map, so the map and the pending list have to be cleared together.
 */
#include "engine/prefs/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

constexpr int kCloseBusyMillis = 1000;
// Keys a save usually writes at most (the game keeps a few dozen); the list grows past it.
constexpr size_t kDirtyRoom = 64;

// SQLite's integrity verdict spans lines and keys may hold any byte: a report stays on one line.
std::string OneLine(std::string text) {
  constexpr size_t kLimit = 240;
  for (char& c : text) {
    // The cast keeps bytes of 0x80 and up, as in UTF-8 text, from comparing as negative and being
    // blanked.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
  return text;
}

}  // namespace

Prefs::~Prefs() { Close(); }

Prefs& Prefs::Instance() {
  static Prefs instance;
  return instance;
}

std::string Prefs::DefaultDataDir() {
  // Relative XDG paths are invalid by the base-directory convention and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / "rollway").string();
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the user's passwd entry, then to the current folder.
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = getpwuid(getuid());
    home =
        user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] != '\0' ? user->pw_dir : ".";
  }
  return (fs::path(home) / ".local" / "share" / "rollway").string();
}

void Prefs::Reset() {
  failedSaves_ = 0;
  lastFailure_.clear();
  values_.clear();
  dirty_.clear();
  wipePending_ = false;
  path_.clear();
}

bool Prefs::Open(const std::string& dataDir, std::string* error) {
  Close();
  auto fail = [&](std::string message) {
    Reset();
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  if (dataDir.empty()) return fail("the data folder path is empty");
  const std::string where = "; saved progress needs a folder the game can write (--data-dir)";
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return fail("cannot create data folder '" + dataDir + "': " + ec.message() + where);
  if (!fs::is_directory(dataDir, ec))
    return fail("data folder '" + dataDir + "' is not a folder" + where);
  // The folder itself must be writable, not just the database, because SQLite creates its -wal and
  // -shm files there.
  if (access(dataDir.c_str(), R_OK | W_OK | X_OK) != 0) {
    return fail("data folder '" + dataDir + "' cannot be written: " + std::strerror(errno) + where);
  }

  std::string path = (fs::path(dataDir) / kFileName).string();
  std::string problem;
  PrefsDatabase::Status status = db_.Open(path, &values_, &problem);
  problem = OneLine(problem);
  // A file that loads but cannot be written would take no save at all: its values move into a
  // new file beside it, so the progress is kept and saved from now on.
  PrefsDatabase::Values carried;
  if (status == PrefsDatabase::Status::ReadOnly) {
    // ReadOnly is reported only after every row has loaded, so this copy is complete. From here
    // the file takes the same route as a damaged one.
    carried = values_;
    status = PrefsDatabase::Status::Damaged;
  }
  if (status == PrefsDatabase::Status::Damaged) {
    // Loading can stop at a bad row after earlier rows already reached the map; those partial
    // values are dropped.
    values_.clear();
    dirty_.clear();
    std::string moveError;
    std::string aside = PrefsDatabase::MoveAside(path, &moveError);
    if (aside.empty()) {
      Log::Error("preference database '" + path + "' is damaged (" + problem +
                 ") and could not be moved aside (" + moveError +
                 "); progress is kept in memory only for this run");
      OpenInMemory();
      // OpenInMemory has just emptied the map through Close, so the carried values can only be put
      // back after it.
      for (const auto& [key, value] : carried) SetInt(key, value);
      return true;
    }
    Log::Error("preference database '" + path + "' is damaged (" + problem + "); moved it to '" +
               aside + "' and started " +
               (carried.empty() ? "with empty storage" : "a new one with its values"));
    status = db_.Open(path, &values_, &problem);
    problem = OneLine(problem);
    if (status == PrefsDatabase::Status::Ok && !carried.empty()) {
      // The second open cleared the map, so each SetInt inserts its key and marks it dirty, which
      // makes the Flush below write all of them to the new file.
      for (const auto& [key, value] : carried) SetInt(key, value);
      // Set before Flush so that a failed write names this file in its error instead of "memory".
      path_ = path;
      Flush();
    }
  }
  if (status != PrefsDatabase::Status::Ok) {
    return fail("cannot open preference database '" + path + "' in data folder '" + dataDir +
                "': " + problem + where);
  }
  path_ = path;
  // The worker opens its own connection and never creates the file, so it starts only once the
  // database exists and is set up.
  checkpointer_.Start(checkpointFile_.empty() ? path_ : checkpointFile_);
  return true;
}

void Prefs::OpenInMemory() {
  Close();
  std::string problem;
  if (db_.OpenInMemory(&problem) != PrefsDatabase::Status::Ok) {
    Log::Error("cannot start the in-memory preference store: " + problem);
  }
}

void Prefs::Close() {
  // The worker is joined first, so its connection is gone before the final write and checkpoint,
  // and its last report can still be logged.
  std::string report = checkpointer_.Stop();
  if (!report.empty()) Log::Error(report);
  // The last write may wait a little for another process' lock: the game is ending.
  db_.SetBusyTimeout(kCloseBusyMillis);
  // A store that was never opened skips the write, so closing it logs no save error; its values
  // are simply dropped.
  if (db_.IsOpen()) {
    Flush();
    db_.Checkpoint();
  }
  db_.Close();
  Reset();
}

int32_t Prefs::GetInt(std::string_view key) const {
  auto found = values_.find(key);
  // An absent key and a stored 0 look the same here; Has tells them apart.
  return found == values_.end() ? 0 : found->second;
}

bool Prefs::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    // A new key is stored and marked even when its value is 0, so Has turns true and the next save
    // writes it.
    found = values_.emplace(std::string(key), value).first;
    MarkDirty(found->first);
  } else if (found->second != value) {
    found->second = value;
    MarkDirty(found->first);
  }
  if (onSet_) {
    // A copy: the observer may change the store while it holds the key.
    const std::string stored = found->first;
    onSet_(stored, value);
  }
}

// `key` must be the key inside a values_ node, since its address is kept; a temporary string would
// leave a dangling pointer.
void Prefs::MarkDirty(const std::string& key) {
  if (dirty_.capacity() == 0) dirty_.reserve(kDirtyRoom);
  // Orders by the text and not by the pointers: with "a" and "c" pending, "b" goes between them,
  // and a second "b" is found and skipped.
  auto at = std::lower_bound(dirty_.begin(), dirty_.end(), key,
                             [](const std::string* a, const std::string& b) { return *a < b; });
  if (at != dirty_.end() && **at == key) return;
  dirty_.insert(at, &key);
}

void Prefs::DeleteAll() {
  values_.clear();
  // These pointers refer to the nodes just freed. Keys set after the wipe are marked afresh, and
  // Commit deletes the old rows before writing them, so only the new keys remain.
  dirty_.clear();
  wipePending_ = true;
}

bool Prefs::Save() {
  bool saved = Flush();
  if (onSave_) onSave_();
  return saved;
}

bool Prefs::Flush() {
  // With nothing pending this succeeds without a transaction, even on a closed store, and leaves
  // the failure count as it is.
  if (!wipePending_ && dirty_.empty()) return true;
  if (!db_.IsOpen()) {
    Log::Error("cannot save preferences: the store is not open; the changes stay in memory");
    return false;
  }
  std::string error;
  if (!db_.Commit(wipePending_, dirty_, values_, &error)) {
    // One line per cause: a full disk or a lock fails every save in a row the same way.
    ++failedSaves_;
    // Three failures with the same text log one error, and the next success reports 3 failed
    // saves; a different text is logged at once.
    if (error != lastFailure_) {
      Log::Error("cannot save preferences to '" + (path_.empty() ? std::string("memory") : path_) +
                 "': " + error + "; the changes stay in memory and every later save retries");
      lastFailure_ = error;
    }
    return false;
  }
  if (failedSaves_ > 0) {
    Log::Info("preferences saved again after " + std::to_string(failedSaves_) + " failed save" +
              (failedSaves_ > 1 ? "s" : ""));
  }
  failedSaves_ = 0;
  lastFailure_.clear();
  // Clearing keeps the list's capacity, so MarkDirty reserves room only the first time.
  dirty_.clear();
  wipePending_ = false;
  // Passes on the log's length so the worker can decide to fold it, and collects any problem the
  // worker left, to be logged on this thread.
  std::string report = checkpointer_.Saved(db_.WalPages());
  if (!report.empty()) Log::Error(report);
  return true;
}

void Prefs::SetObserver(SetObserver_t onSet, SaveObserver_t onSave) {
  onSet_ = std::move(onSet);
  onSave_ = std::move(onSave);
}

}  // namespace Engine
