// Faults the saved progress meets in a player's hands: a second game on the same folder, files
// that refuse a write, damaged files that still hold readable rows, and changes that belong
// together.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "RawDatabase.h"
#include "ScratchDir.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using Engine::Prefs;
using RollwayTest::RawDatabase;
using RollwayTest::ScratchDir;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* kTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

// 400 rows as the game would store them, "k0".."k399" holding 0..399, in write-ahead-log mode
// with the last rows still in the log (the connection is left open so the log stays).
std::string Rows(int first, int count) {
  std::string sql = "BEGIN;";
  for (int i = first; i < first + count; ++i)
    sql += "INSERT OR REPLACE INTO prefs VALUES('k" + std::to_string(i) + "', " +
           std::to_string(i) + ");";
  return sql + "COMMIT;";
}

class PrefsFaultTest : public RollwayTest::PrefsFixture {};

TEST_F(PrefsFaultTest, OneStoreAtATimeOnADataFolder) {
  Prefs first;
  OpenStore(first);
  first.SetInt("coins", 5);
  ASSERT_TRUE(first.Save());
  ASSERT_TRUE(first.WaitForCommits());  // the writer holds no lock the child would inherit

  Prefs second;
  std::string error;
  EXPECT_FALSE(second.Open(dir_.Path(), &error));
  EXPECT_NE(error.find("another copy of the game (process " + std::to_string(getpid()) + ")"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("'" + dir_.Path() + "'"), std::string::npos) << error;

  // Another process is refused the same way, while the first plays on.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs other;
    std::string otherError;
    _exit(!other.Open(dir_.Path(), &otherError) &&
                  otherError.find("another copy") != std::string::npos
              ? 0
              : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  first.SetInt("coins", 6);
  EXPECT_TRUE(first.Save());

  first.Close();
  ASSERT_TRUE(second.Open(dir_.Path(), &error)) << error;
  EXPECT_EQ(second.GetInt("coins"), 6);
}

// A file that loads but cannot take a write is found when it opens, not at the first save.
TEST_F(PrefsFaultTest, AFileThatRefusesAWriteIsRefusedAtOpen) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
  };
  const std::vector<Case> cases = {
      {"a folder for the shared memory file",
       [](const std::string& db) { fs::create_directory(db + "-shm"); }},
      {"a pipe for the log", [](const std::string& db) { mkfifo((db + "-wal").c_str(), 0644); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string db = dir / Prefs::kFileName;
    {
      Prefs prefs;
      ASSERT_TRUE(prefs.Open(dir.Path(), nullptr));
      prefs.SetInt("coins", 59);
      ASSERT_TRUE(prefs.Save());
    }
    c.spoil(db);
    Prefs prefs;
    std::string error;
    EXPECT_FALSE(prefs.Open(dir.Path(), &error));
    EXPECT_NE(error.find("'" + db + "'"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(db));  // left where it was
  }
}

// A disk that fills up during play: every save fails and says so, the changes wait in memory,
// and the close that cannot write them either reports it. Run in a child process, whose file
// size limit stands in for the full disk.
TEST_F(PrefsFaultTest, ADiskThatFillsUpFailsEverySaveAndTheClose) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    Prefs prefs;
    std::string error;
    if (!prefs.Open(dir_.Path(), &error)) _exit(10);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < 200; ++i) {
      for (int k = 0; k < 20; ++k)
        prefs.SetInt("key." + std::to_string(i) + "." + std::string(200, 'x') + std::to_string(k),
                     i);
      prefs.Save();
    }
    if (prefs.WaitForCommits() || prefs.Save() || !prefs.SaveFailing() ||
        prefs.SaveFailure().empty())
      _exit(11);
    if (prefs.Close(&error)) _exit(12);
    if (error.find("not saved") == std::string::npos) _exit(13);
    _exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Damaged files: each still holds rows the game can read, and every such row comes back; the
// files as found are kept aside byte for byte, log and shared memory included, and the store
// tells once.
TEST_F(PrefsFaultTest, ADamagedFileGivesBackEveryReadableRowAndIsKeptAsFound) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> build;
    int lost;  // rows of k0..k399 that cannot come back
  };
  const std::vector<Case> cases = {
      {"cut short by one byte",
       [](const std::string& db) {
         {
           RawDatabase raw(db);
           ASSERT_EQ(raw.Exec(std::string("PRAGMA journal_mode=DELETE;") + kTable + Rows(0, 400)),
                     "");
         }
         fs::resize_file(db, fs::file_size(db) - 1);
       },
       0},
      {"an extra index",
       [](const std::string& db) {
         RawDatabase raw(db);
         ASSERT_EQ(raw.Exec(std::string("PRAGMA journal_mode=DELETE;") + kTable + Rows(0, 400) +
                            "CREATE INDEX byvalue ON prefs(value);"),
                   "");
       },
       0},
      {"a BLOB value among good ones",
       [](const std::string& db) {
         RawDatabase raw(db);
         ASSERT_EQ(raw.Exec(std::string("PRAGMA journal_mode=DELETE;") + kTable + Rows(0, 400) +
                            "UPDATE prefs SET value = x'00ff' WHERE key = 'k7';"),
                   "");
       },
       1},
      {"a CHECK constraint that refuses saves",
       [](const std::string& db) {
         RawDatabase raw(db);
         ASSERT_EQ(raw.Exec("PRAGMA journal_mode=DELETE;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL "
                            "CHECK(value < 1000));" +
                            Rows(0, 400)),
                   "");
       },
       0},
      {"rows still in the log and a value out of range",
       [](const std::string& db) {
         {
           RawDatabase open(db);
           ASSERT_EQ(
               open.Exec(std::string("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;") +
                         kTable + Rows(0, 400) +
                         "UPDATE prefs SET value = 4294967296 WHERE key = 'k9';"),
               "");
           // The files as a running game leaves them, copied while it runs (closing folds the
           // log into the file).
           for (const char* s : {"", "-wal", "-shm"})
             fs::copy_file(db + s, db + ".live" + s, fs::copy_options::overwrite_existing);
         }
         for (const char* s : {"", "-wal", "-shm"}) {
           fs::remove(db + s);
           fs::rename(db + ".live" + s, db + s);
         }
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string db = dir / Prefs::kFileName;
    c.build(db);
    std::vector<bool> was;  // which of the three files were there
    std::vector<std::string> found;
    for (const char* s : {"", "-wal", "-shm"}) {
      was.push_back(fs::exists(db + s));
      found.push_back(was.back() ? ReadFile(db + s) : "");
    }
    errors_.clear();

    Prefs prefs;
    std::string error;
    ASSERT_TRUE(prefs.Open(dir.Path(), &error)) << error;
    int back = 0;
    for (int i = 0; i < 400; ++i) back += prefs.GetInt("k" + std::to_string(i)) == i ? 1 : 0;
    EXPECT_EQ(back, 400 - c.lost);
    EXPECT_TRUE(prefs.TakeRecoveryNotice());
    EXPECT_FALSE(prefs.TakeRecoveryNotice());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(std::to_string(400 - c.lost) + " values kept"), std::string::npos)
        << errors_[0];
    const char* suffixes[] = {"", "-wal", "-shm"};
    for (int s = 0; s < 3; ++s) {
      const std::string aside = db + ".damaged-1" + suffixes[s];
      EXPECT_EQ(fs::exists(aside), was[s]) << aside;
      if (was[s]) {
        EXPECT_TRUE(ReadFile(aside) == found[s]) << aside << " differs";
      }
    }

    // The new file takes the rows and the game's saves, and is sound at the next launch.
    prefs.SetInt("k0", 1000);
    ASSERT_TRUE(prefs.Save());
    prefs.Close();
    ASSERT_TRUE(prefs.Open(dir.Path(), &error)) << error;
    EXPECT_EQ(prefs.GetInt("k0"), 1000);
    EXPECT_EQ(prefs.GetInt("k399"), 399);
    EXPECT_FALSE(prefs.TakeRecoveryNotice());
    EXPECT_EQ(errors_.size(), 1u);
  }
}

// A table whose root page is noise: every scan fails wherever it starts, and the store gives up
// after a bounded number of tries, keeps the file aside and starts empty.
TEST_F(PrefsFaultTest, ATableThatCannotBeReadAtAllEndsTheSearch) {
  const std::string db = DatabasePath();
  {
    RawDatabase raw(db);
    ASSERT_EQ(raw.Exec(std::string("PRAGMA journal_mode=DELETE;") + kTable + Rows(0, 400)), "");
  }
  {
    std::fstream file(db, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(4096 + 0);  // page 2: the table's root
    file << std::string(4096, '\x7f');
  }
  const std::string found = ReadFile(db);
  Prefs prefs;
  OpenStore(prefs);
  EXPECT_FALSE(prefs.Has("k1"));
  EXPECT_TRUE(prefs.TakeRecoveryNotice());
  EXPECT_TRUE(ReadFile(db + ".damaged-1") == found);
}

// A backup of the file put back beside the log of a later game: the file with that log does not
// hold together, and the rows come back from what can be read of both.
TEST_F(PrefsFaultTest, ARestoredBackupWithAStaleLogComesBack) {
  const std::string db = DatabasePath();
  const std::string backup = dir_ / "backup";
  {
    RawDatabase raw(db);
    ASSERT_EQ(raw.Exec(std::string("PRAGMA journal_mode=WAL;") + kTable + Rows(0, 400) +
                       "PRAGMA wal_checkpoint(TRUNCATE);"),
              "");
    fs::copy_file(db, backup);
    // Play goes on: the rows move around the file, and the last changes stay in the log.
    ASSERT_EQ(
        raw.Exec("PRAGMA wal_autocheckpoint=0; DELETE FROM prefs WHERE value % 3 = 0; VACUUM;" +
                 Rows(400, 300) + "PRAGMA wal_checkpoint(TRUNCATE);" +
                 "UPDATE prefs SET value = value WHERE value % 2 = 0;" + Rows(700, 100)),
        "");
    for (const char* s : {"-wal", "-shm"}) fs::copy_file(db + s, dir_ / (std::string("kept") + s));
  }
  fs::remove(db);
  fs::copy_file(backup, db);
  for (const char* s : {"-wal", "-shm"}) {
    fs::remove(db + s);
    fs::copy_file(dir_ / (std::string("kept") + s), db + s);
  }
  const std::string stale = ReadFile(db + "-wal");

  Prefs prefs;
  OpenStore(prefs);
  int back = 0;
  for (int i = 0; i < 400; ++i) back += prefs.GetInt("k" + std::to_string(i)) == i ? 1 : 0;
  EXPECT_GE(back, 390) << "of the backup's 400 rows";
  EXPECT_TRUE(prefs.TakeRecoveryNotice());
  EXPECT_EQ(ReadFile(db + ".damaged-1"), ReadFile(backup));
  EXPECT_TRUE(ReadFile(db + ".damaged-1-wal") == stale);
}

// Changes inside a batch reach the file in one commit at the batch's end; a process that dies
// inside a batch leaves the file as before it.
TEST_F(PrefsFaultTest, ABatchIsOneCommitOrNone) {
  Prefs prefs;
  OpenStore(prefs);
  int saves = 0;
  prefs.SetObserver(nullptr, [&] { ++saves; });
  prefs.SetInt("coins", 300);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.WaitForCommits());

  prefs.BeginBatch();
  prefs.SetInt("coins", 200);
  EXPECT_TRUE(prefs.Save());
  prefs.BeginBatch();  // batches nest
  prefs.SetInt("flies", 2);
  EXPECT_TRUE(prefs.Save());
  prefs.EndBatch();
  prefs.WaitForCommits();
  EXPECT_EQ(saves, 1);
  {
    RawDatabase raw(DatabasePath());
    // What another reader of the file sees: still the coins before the purchase.
    EXPECT_EQ(raw.Value("SELECT group_concat(key || '=' || value) FROM prefs"), "coins=300");
  }
  prefs.EndBatch();
  ASSERT_TRUE(prefs.WaitForCommits());
  EXPECT_EQ(saves, 2);

  // Killed between the debit and the grant: neither is in the file.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    prefs.BeginBatch();
    prefs.SetInt("coins", 100);
    prefs.Save();
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  prefs.SetObserver(nullptr, nullptr);
  prefs.Close();
  OpenStore(prefs);
  EXPECT_EQ(prefs.GetInt("coins"), 200);
  EXPECT_EQ(prefs.GetInt("flies"), 2);
}

}  // namespace
