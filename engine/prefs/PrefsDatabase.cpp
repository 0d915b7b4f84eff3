#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/prefs/PrefsHeap.h"

namespace Engine {
namespace {

// A save during play never waits for a lock held by another process: it fails at once and stays
// pending for the next save, so no frame stalls. Opening and the final write at exit may wait.
constexpr int kOpenBusyMillis = 1000;
// How often a save retries a lock before it fails (see RetryWithoutSleeping).
constexpr int kSaveBusyRetries = 200;

// Files SQLite keeps beside a database; they travel with it when it is moved aside.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
// The table as the game creates it; any other definition (a CHECK constraint, another column
// type) could refuse a save the game makes, so the file counts as damaged and its rows move on.
constexpr const char* kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
// Opening writes this into the file's header (a real commit), so a file that cannot take a write
// is found before play, not at the first save.
constexpr const char* kWriteProbe = "PRAGMA user_version=1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(s); }
};

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// SQLite rebuilds or removes the -wal and -shm files beside whatever it opens, even a file that
// is no database at all; a foreign file is recognised by its header first, so that it and its
// companions are moved aside exactly as found.
bool HasForeignHeader(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return false;  // absent or empty: SQLite starts a new database
  static constexpr char kMagic[16] = "SQLite format 3";  // with its terminating zero
  char header[sizeof(kMagic)] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(header, sizeof(header));
  return size < 100 || !in || std::memcmp(header, kMagic, sizeof(kMagic)) != 0;
}

// Letters, digits and punctuation of `sql` with case and spacing left out.
std::string Squeezed(std::string_view sql) {
  std::string out;
  for (char c : sql) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    out.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Links in the kept block lists that serve SQLite's memory; they install themselves before main.
[[maybe_unused]] const bool gHeapLinked = PrefsHeap::Installed();

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

void PrefsDatabase::Close() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  walPages_ = 0;
}

std::string PrefsDatabase::Checkpoint() {
  if (db_ == nullptr) return {};
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY) return {};
  return sqlite3_errmsg(db_);
}

int PrefsDatabase::OnWalCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int pages) {
  static_cast<PrefsDatabase*>(self)->walPages_ = pages;
  return SQLITE_OK;
}

PrefsDatabase::Status PrefsDatabase::Fail(int rc, std::string* problem) {
  *problem = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Close();
  return IsDamage(rc) ? Status::Damaged : Status::Failed;
}

void PrefsDatabase::SetBusyTimeout(int millis) {
  if (db_ == nullptr) return;
  if (millis > 0) {
    sqlite3_busy_timeout(db_, millis);
  } else {
    sqlite3_busy_handler(db_, &PrefsDatabase::RetryWithoutSleeping, nullptr);
  }
}

int PrefsDatabase::RetryWithoutSleeping(void* /*unused*/, int attempts) {
  // The background checkpoint may hold the log's write lock for a few microseconds while it
  // reads the log's header just as a save rewrites it; a save retries past that without ever
  // sleeping, and gives up at once on a lock held for longer (another process writing).
  if (attempts >= kSaveBusyRetries) return 0;
  std::this_thread::yield();
  return 1;
}

int PrefsDatabase::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

PrefsDatabase::Status PrefsDatabase::Open(const std::string& path, Values* values,
                                          std::string* problem, bool checkOnly) {
  Close();
  values->clear();
  if (HasForeignHeader(path)) {
    *problem = "file is not a database";
    return Status::Damaged;
  }
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, problem);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyMillis);
  // Until the file has passed every check, closing must not fold its log into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Everything is checked before the first write, so a damaged file is moved aside untouched.
  Status status = Check(problem);
  bool empty = false;
  if (status == Status::Ok) status = CheckSchema(&empty, problem);
  if (status == Status::Ok && !empty) status = Load(values, problem);
  if (status == Status::Ok && sqlite3_db_readonly(db_, "main") == 1) {
    *problem = "it can be read but not written (a file format this SQLite does not write)";
    status = Status::ReadOnly;
  }
  if (status == Status::Ok && checkOnly) {
    Close();
    return status;
  }
  if (status == Status::Ok) status = Configure(empty, problem);
  if (status == Status::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (status != Status::Ok) Close();
  return status;
}

PrefsDatabase::Status PrefsDatabase::OpenInMemory(std::string* problem) {
  Close();
  int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, problem);
  sqlite3_extended_result_codes(db_, 1);
  return Configure(true, problem);
}

PrefsDatabase::Status PrefsDatabase::Check(std::string* problem) {
  Statement st;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st.s, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, problem);
  rc = sqlite3_step(st.s);
  if (rc == SQLITE_ROW) {
    std::string verdict = ColumnText(st.s, 0);
    if (verdict == "ok") return Status::Ok;
    *problem = "integrity check failed: " + verdict;
    return Status::Damaged;
  }
  if (rc != SQLITE_DONE) return Fail(rc, problem);
  return Status::Ok;
}

PrefsDatabase::Status PrefsDatabase::CheckSchema(bool* empty, std::string* problem) {
  Statement objects;
  int rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_master ORDER BY name", -1,
                              &objects.s, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, problem);
  bool haveTable = false;
  bool any = false;
  while ((rc = sqlite3_step(objects.s)) == SQLITE_ROW) {
    any = true;
    std::string type = ColumnText(objects.s, 0);
    std::string name = ColumnText(objects.s, 1);
    if (type == "table" && name == "prefs") {
      haveTable = true;
      if (Squeezed(ColumnText(objects.s, 2)) != Squeezed(kTableSql)) {
        *problem = "unexpected schema: the prefs table is made differently";
        return Status::Damaged;
      }
    } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
      *problem = "unexpected schema: " + type + " '" + name + "'";
      return Status::Damaged;
    }
  }
  if (rc != SQLITE_DONE) return Fail(rc, problem);
  *empty = !any;
  if (!any) return Status::Ok;
  if (!haveTable) {
    *problem = "unexpected schema: no prefs table";
    return Status::Damaged;
  }

  // Columns as (name, type, not null, primary key) must be exactly the two we create.
  Statement columns;
  rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &columns.s, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, problem);
  int count = 0;
  bool matches = true;
  while ((rc = sqlite3_step(columns.s)) == SQLITE_ROW) {
    std::string name = ColumnText(columns.s, 1);
    std::string type = ColumnText(columns.s, 2);
    bool notNull = sqlite3_column_int(columns.s, 3) != 0;
    bool primary = sqlite3_column_int(columns.s, 5) != 0;
    if (count == 0) matches = matches && name == "key" && EqualsNoCase(type, "TEXT") && primary;
    if (count == 1) {
      matches = matches && name == "value" && EqualsNoCase(type, "INTEGER") && notNull && !primary;
    }
    ++count;
  }
  if (rc != SQLITE_DONE) return Fail(rc, problem);
  if (!matches || count != 2) {
    *problem = "unexpected schema: the prefs table has other columns";
    return Status::Damaged;
  }
  return Status::Ok;
}

PrefsDatabase::Status PrefsDatabase::Load(Values* values, std::string* problem) {
  Statement rows;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &rows.s, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, problem);
  while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.s, 0) != SQLITE_TEXT) {
      *problem = "a stored key is not text";
      return Status::Damaged;
    }
    std::string key = ColumnText(rows.s, 0);
    if (sqlite3_column_type(rows.s, 1) != SQLITE_INTEGER) {
      *problem = "the value of key '" + key + "' is not an integer";
      return Status::Damaged;
    }
    sqlite3_int64 value = sqlite3_column_int64(rows.s, 1);
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
      *problem = "the value of key '" + key + "' is outside the 32-bit range";
      return Status::Damaged;
    }
    (*values)[key] = static_cast<int32_t>(value);
  }
  if (rc != SQLITE_DONE) return Fail(rc, problem);
  return Status::Ok;
}

PrefsDatabase::Status PrefsDatabase::Configure(bool create, std::string* problem) {
  // WAL keeps a commit to a few appended pages; NORMAL syncs at checkpoints, which is durable
  // against a crash of the game (only a power cut may lose the last commits). A commit never
  // checkpoints, as that syncs inside a save: the hook that replaces the automatic checkpoint
  // only notes the log's length.
#ifdef ROLLWAY_NO_THREADS
  // Without threads nothing could fold a log in the background: a commit writes the file itself
  // and leaves no companion file behind, so the file alone always holds every save (the browser
  // copies exactly that file into its storage after each save).
  int rc = Exec("PRAGMA journal_mode=DELETE");
  if (rc == SQLITE_OK) rc = Exec("PRAGMA synchronous=NORMAL");
#else
  int rc = Exec("PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = Exec("PRAGMA synchronous=NORMAL");
  if (rc == SQLITE_OK) rc = Exec("PRAGMA wal_autocheckpoint=0");
  if (rc == SQLITE_OK) sqlite3_wal_hook(db_, &PrefsDatabase::OnWalCommit, this);
#endif
  if (rc == SQLITE_OK && create) rc = Exec(kCreateTable);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, problem);
  rc = Exec(kWriteProbe);
  if (rc != SQLITE_OK) {
    std::string cause = sqlite3_errmsg(db_);
    Close();
    *problem = "it does not take a write (" + cause + ")";
    return Status::Failed;
  }
  SetBusyTimeout(0);
  return Status::Ok;
}

bool PrefsDatabase::Commit(const PrefsChanges& changes, std::string* error) {
  if (db_ == nullptr) {
    *error = "the database is not open";
    return false;
  }
  int rc = Exec("BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && changes.wipe()) rc = Exec("DELETE FROM prefs");
  for (auto change = changes.begin(); rc == SQLITE_OK && change != changes.end(); ++change) {
    const std::string& name = change->key;
    sqlite3_bind_text(upsert_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, change->value);
    rc = sqlite3_step(upsert_);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(upsert_);
  }
  if (rc == SQLITE_OK) rc = Exec("COMMIT");
  sqlite3_clear_bindings(upsert_);
  if (rc == SQLITE_OK) return true;
  *error = sqlite3_errmsg(db_);
  if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
  return false;
}

int PrefsDatabase::Salvage(const std::string& path, Values* values) {
  sqlite3* db = nullptr;
  int skipped = 0;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return -1;
  }
  auto take = [&](sqlite3_stmt* s, int keyColumn) {
    if (sqlite3_column_type(s, keyColumn) != SQLITE_TEXT ||
        sqlite3_column_type(s, keyColumn + 1) != SQLITE_INTEGER) {
      ++skipped;
      return;
    }
    const sqlite3_int64 value = sqlite3_column_int64(s, keyColumn + 1);
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
      ++skipped;
      return;
    }
    (*values)[ColumnText(s, keyColumn)] = static_cast<int32_t>(value);
  };
  Statement rows;
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, value FROM prefs WHERE rowid >= ?1 ORDER BY rowid",
                         -1, &rows.s, nullptr) == SQLITE_OK) {
    // A page that cannot be read ends a scan; the scan starts again past it, further each time,
    // so the rows behind a damaged page are still found.
    sqlite3_int64 next = std::numeric_limits<sqlite3_int64>::min();
    sqlite3_int64 jump = 1;
    constexpr int kMaxRestarts = 64;
    for (int restart = 0; restart <= kMaxRestarts; ++restart) {
      sqlite3_bind_int64(rows.s, 1, next);
      int rc = SQLITE_OK;
      while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
        next = sqlite3_column_int64(rows.s, 0) + 1;
        take(rows.s, 1);
      }
      sqlite3_reset(rows.s);
      if (rc == SQLITE_DONE) break;
      ++skipped;
      if (next == std::numeric_limits<sqlite3_int64>::min()) next = 0;
      if (next > std::numeric_limits<sqlite3_int64>::max() - jump) break;
      next += jump;
      if (jump > std::numeric_limits<sqlite3_int64>::max() / 2) break;
      jump *= 2;
    }
  } else if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows.s, nullptr) ==
             SQLITE_OK) {
    // A table without row numbers: one scan, as far as it reads.
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) take(rows.s, 0);
    if (rc != SQLITE_DONE) ++skipped;
  } else {
    skipped = -1;
  }
  sqlite3_finalize(rows.s);
  rows.s = nullptr;
  sqlite3_close_v2(db);
  return skipped;
}

std::string PrefsDatabase::MoveAside(const std::string& path, std::string* error) {
  constexpr int kMaxAttempts = 100000;
  for (int n = 1; n <= kMaxAttempts; ++n) {
    std::string target = path + ".damaged-" + std::to_string(n);
    bool taken = PathExists(target);
    for (const char* suffix : kCompanions) taken = taken || PathExists(target + suffix);
    if (taken) continue;

    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
      *error = "cannot move '" + path + "' to '" + target + "': " + ec.message();
      return {};
    }
    for (const char* suffix : kCompanions) {
      if (!PathExists(path + suffix)) continue;
      std::filesystem::rename(path + suffix, target + suffix, ec);
      if (ec) {
        *error =
            "cannot move '" + path + suffix + "' to '" + target + suffix + "': " + ec.message();
        return {};
      }
    }
    return target;
  }
  *error = "no free name for '" + path + ".damaged-N'";
  return {};
}

}  // namespace Engine
