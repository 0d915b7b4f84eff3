#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// Where a damaged file's copy is checked and read: beside it, so the copy stays on its disk.
constexpr const char* kScratchSuffix = ".check";
constexpr std::array<const char*, 3> kCompanions = {"", "-wal", "-shm"};

void RemoveScratch(const std::string& scratch) {
  std::error_code ec;
  for (const char* suffix : kCompanions) fs::remove(scratch + suffix, ec);
}

// Copies the database at `path` (and its log when `withLog`) to `scratch`; only regular files
// are read, so a folder or a pipe in a companion's place is left to the real open to report.
bool CopyForCheck(const std::string& path, const std::string& scratch, bool withLog) {
  RemoveScratch(scratch);
  std::error_code ec;
  for (const char* suffix : kCompanions) {
    if (!withLog && suffix[0] != '\0') break;
    const std::string from = path + suffix;
    if (!fs::is_regular_file(from, ec)) continue;
    if (!fs::copy_file(from, scratch + suffix, fs::copy_options::overwrite_existing, ec)) {
      RemoveScratch(scratch);
      return false;
    }
  }
  return true;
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

bool Prefs::Lock(const std::string& dataDir, std::string* error) {
  const std::string path = (fs::path(dataDir) / kLockName).string();
  lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    *error = "cannot create the lock file '" + path + "': " + std::strerror(errno);
    return false;
  }
  if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    char pid[32] = {};
    const ssize_t got = pread(lockFd_, pid, sizeof(pid) - 1, 0);
    std::string who = got > 0 ? std::string(pid, static_cast<size_t>(got)) : std::string();
    who.erase(std::remove_if(who.begin(), who.end(), [](char c) { return c < '0' || c > '9'; }),
              who.end());
    ::close(lockFd_);
    lockFd_ = -1;
    if (cause != EWOULDBLOCK) {
      *error = "cannot lock '" + path + "': " + std::strerror(cause);
      return false;
    }
    *error = "another copy of the game" + (who.empty() ? std::string() : " (process " + who + ")") +
             " is playing with data folder '" + dataDir +
             "'; close it first, or give this one another folder (--data-dir)";
    return false;
  }
  // The number of the process that plays, for the message the next copy gives.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(lockFd_, 0) != 0 || pwrite(lockFd_, pid.data(), pid.size(), 0) < 0) {
    // Only the message of a second copy misses the number; the lock itself holds.
  }
  return true;
}

void Prefs::Unlock() {
  if (lockFd_ < 0) return;
  ::close(lockFd_);  // the lock goes with the descriptor; the file stays for the next launch
  lockFd_ = -1;
}

void Prefs::Reset() {
  batchDepth_ = 0;
  batchSave_ = false;
  recoveryNotice_ = false;
  failedSaves_ = 0;
  lastFailure_.clear();
  values_.clear();
  dirty_.clear();
  wipePending_ = false;
  changes_.Clear();
  reported_ = writerCommits_ = 0;
  path_.clear();
}

PrefsDatabase::Status Prefs::Inspect(const std::string& path, PrefsDatabase::Values* values,
                                     std::string* problem) {
  std::error_code ec;
  const bool present =
      fs::exists(fs::symlink_status(path, ec)) || fs::exists(fs::symlink_status(path + "-wal", ec));
  if (!present) return PrefsDatabase::Status::Ok;
  const std::string scratch = path + kScratchSuffix;
  if (!CopyForCheck(path, scratch, true)) return PrefsDatabase::Status::Ok;
  PrefsDatabase::Status status;
  {
    PrefsDatabase copy;
    status = copy.Open(scratch, values, problem, /*checkOnly=*/true);
  }
  if (status == PrefsDatabase::Status::Damaged) {
    values->clear();
    PrefsDatabase::Salvage(scratch, values);
    // A file restored from a backup beside a log of another time: the file alone may read
    // better. Its rows fill in what the file with its log lost.
    if (fs::exists(path + "-wal", ec) && CopyForCheck(path, scratch, false)) {
      PrefsDatabase::Values alone;
      PrefsDatabase::Salvage(scratch, &alone);
      for (auto& [key, value] : alone) values->emplace(key, value);
    }
  } else if (status == PrefsDatabase::Status::Failed) {
    // The copy says nothing of the file itself (a full disk, ...): the real open tells.
    status = PrefsDatabase::Status::Ok;
  }
  RemoveScratch(scratch);
  return status;
}

PrefsDatabase::Status Prefs::StartOver(const std::string& path, const std::string& problem,
                                       const PrefsDatabase::Values& carried, bool damaged) {
  values_.clear();
  dirty_.clear();
  const std::string kept = carried.empty() ? std::string("nothing could be read")
                                           : std::to_string(carried.size()) + " value" +
                                                 (carried.size() == 1 ? "" : "s") + " kept";
  std::string moveError;
  const std::string aside = PrefsDatabase::MoveAside(path, &moveError);
  if (aside.empty()) {
    Log::Error("preference database '" + path + "' is " + (damaged ? "damaged" : "unwritable") +
               " (" + problem + ") and could not be moved aside (" + moveError +
               "); progress is kept in memory only for this run");
    OpenInMemory();
    for (const auto& [key, value] : carried) SetInt(key, value);
    recoveryNotice_ = damaged;
    return PrefsDatabase::Status::Ok;
  }
  Log::Error("preference database '" + path + "' is " + (damaged ? "damaged" : "unwritable") +
             " (" + problem + "); moved it to '" + aside + "' as found and started a new one (" +
             kept + ")");
  std::string openProblem;
  PrefsDatabase::Values none;
  const PrefsDatabase::Status status = db_.Open(path, &none, &openProblem);
  if (status != PrefsDatabase::Status::Ok) return status;
  for (const auto& [key, value] : carried) SetInt(key, value);
  path_ = path;
  Flush();
  recoveryNotice_ = damaged;
  return status;
}

bool Prefs::Open(const std::string& dataDir, std::string* error) {
  Close();
  auto fail = [&](std::string message) {
    db_.Close();
    Reset();
    Unlock();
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
  if (access(dataDir.c_str(), R_OK | W_OK | X_OK) != 0) {
    return fail("data folder '" + dataDir + "' cannot be written: " + std::strerror(errno) + where);
  }
  std::string lockError;
  if (!Lock(dataDir, &lockError)) return fail(lockError);

  std::string path = (fs::path(dataDir) / kFileName).string();
  std::string problem;
  PrefsDatabase::Values found;
  PrefsDatabase::Status status = Inspect(path, &found, &problem);
  if (status == PrefsDatabase::Status::Ok) {
    status = db_.Open(path, &values_, &problem);
    // The copy could not be checked: the file itself said what it is.
    if (status == PrefsDatabase::Status::Damaged || status == PrefsDatabase::Status::ReadOnly)
      found = status == PrefsDatabase::Status::ReadOnly ? values_ : PrefsDatabase::Values();
  }
  problem = OneLine(problem);
  // A damaged file goes aside with what could be read of it carried into a new one; a file that
  // loads but cannot be written would take no save at all, so it goes the same way.
  if (status == PrefsDatabase::Status::Damaged || status == PrefsDatabase::Status::ReadOnly) {
    status = StartOver(path, problem, found, status == PrefsDatabase::Status::Damaged);
    if (status == PrefsDatabase::Status::Ok && !db_.IsOpen()) return true;  // in memory
  }
  if (status != PrefsDatabase::Status::Ok) {
    return fail("cannot open preference database '" + path + "' in data folder '" + dataDir +
                "': " + OneLine(problem) + where);
  }
  path_ = path;
  writer_.Start(&db_);
  return true;
}

void Prefs::OpenInMemory() {
  Close();
  std::string problem;
  if (db_.OpenInMemory(&problem) != PrefsDatabase::Status::Ok) {
    Log::Error("cannot start the in-memory preference store: " + problem);
  }
}

bool Prefs::Close(std::string* error) {
  if (writer_.Running()) {
    // What the writer could not write yet is older than anything changed since the last Save.
    PrefsChanges left;
    writer_.Stop(&left);
    TakeProgress(writer_.Poll());
    std::swap(changes_, left);
  }
  // The last write may wait a little for another process' lock: the game is ending.
  db_.SetBusyTimeout(kCloseBusyMillis);
  bool saved = true;
  if (db_.IsOpen()) {
    saved = Flush();
    db_.Checkpoint();
  }
  if (!saved && error != nullptr) {
    *error = "the last progress was not saved to '" +
             (path_.empty() ? std::string("memory") : path_) + "': " + lastFailure_;
  }
  db_.Close();
  Reset();
  Unlock();
  return saved;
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
    found = values_.emplace(std::string(key), value).first;
    MarkDirty(found->first);
  } else if (found->second != value) {
    found->second = value;
    MarkDirty(found->first);
  }
  if (onSet_) {
    // A copy: the observer may change the store while it holds the key. The store's own copy
    // keeps its room, so this allocates nothing; an observer that stores a value itself gets a
    // copy of its own.
    if (observing_) {
      const std::string stored = found->first;
      onSet_(stored, value);
      return;
    }
    observing_ = true;
    observedKey_.assign(found->first);
    onSet_(observedKey_, value);
    observing_ = false;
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
  if (batchDepth_ > 0) {
    batchSave_ = true;
    return true;
  }
  TakePending();
  if (!writer_.Running()) {
    const bool pending = !changes_.Empty();
    const bool saved = Flush();
    if (saved && pending && onSave_) onSave_();
    return saved;
  }
  if (!changes_.Empty()) {
    writer_.HandOver(changes_);
  } else {
    writer_.Retry();
  }
  if (waitForCommits_) writer_.WaitIdle();
  Poll();
  return !writer_.Failing();
}

void Prefs::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (std::exchange(batchSave_, false)) Save();
}

void Prefs::Poll() {
  if (writer_.Running()) TakeProgress(writer_.Poll());
}

bool Prefs::WaitForCommits() {
  writer_.WaitIdle();
  Poll();
  return !SaveFailing();
}

bool Prefs::SaveFailing() const { return writer_.Running() ? writer_.Failing() : failedSaves_ > 0; }

std::string Prefs::SaveFailure() const {
  return writer_.Running() ? writer_.Failure() : lastFailure_;
}

void Prefs::TakeProgress(const PrefsWriter::Progress& progress) {
  if (!progress.report.empty()) {
    Log::Error("cannot fold the write-ahead log of preference database '" + path_ +
               "' into it: " + progress.report + "; the next checkpoint tries again");
  }
  if (!progress.failure.empty()) LogFailure(progress.failure);
  if (progress.recoveredAfter > 0) LogRecovery(progress.recoveredAfter);
  if (!progress.failing) lastFailure_.clear();
  commits_ += progress.commits - writerCommits_;
  writerCommits_ = progress.commits;
  while (reported_ < progress.committed) {
    ++reported_;
    if (onSave_) onSave_();
  }
}

void Prefs::TakePending() {
  // The pending changes are newer than any in changes_: a wipe drops those, values override.
  if (wipePending_) changes_.Wipe();
  for (const std::string* key : dirty_) {
    auto found = values_.find(*key);
    if (found != values_.end()) changes_.Put(found->first, found->second);
  }
  dirty_.clear();
  wipePending_ = false;
}

void Prefs::LogFailure(const std::string& cause) {
  Log::Error("cannot save preferences to '" + (path_.empty() ? std::string("memory") : path_) +
             "': " + cause + "; the changes stay in memory and every later save retries");
  lastFailure_ = cause;
}

void Prefs::LogRecovery(int failedTries) {
  Log::Info("preferences saved again after " + std::to_string(failedTries) + " failed save" +
            (failedTries > 1 ? "s" : ""));
}

bool Prefs::Flush() {
  TakePending();
  if (changes_.Empty()) return true;
  if (!db_.IsOpen()) {
    Log::Error("cannot save preferences: the store is not open; the changes stay in memory");
    return false;
  }
  std::string error;
  if (!db_.Commit(changes_, &error)) {
    // One line per cause: a full disk or a lock fails every save in a row the same way.
    ++failedSaves_;
    if (error != lastFailure_) LogFailure(error);
    return false;
  }
  if (failedSaves_ > 0) LogRecovery(failedSaves_);
  failedSaves_ = 0;
  ++commits_;
  lastFailure_.clear();
  changes_.Clear();
  return true;
}

void Prefs::SetObserver(SetObserver_t onSet, SaveObserver_t onSave) {
  onSet_ = std::move(onSet);
  onSave_ = std::move(onSave);
}

}  // namespace Engine
