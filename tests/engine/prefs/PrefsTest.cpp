#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "PrefsFixture.h"
#include "RawDatabase.h"
#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using Engine::Prefs;
using RollwayTest::RawDatabase;
using RollwayTest::ScratchDir;

class PrefsTest : public RollwayTest::PrefsFixture {};

// GetInt answers 0 both for an absent key and for a stored zero, so only Has can tell the two
// apart.
TEST_F(PrefsTest, AbsentKeyReadsZeroAndZeroIsStillStored) {
  Prefs prefs;
  OpenStore(prefs);
  EXPECT_EQ(prefs.GetInt("never.written"), 0);
  EXPECT_FALSE(prefs.Has("never.written"));
  prefs.SetInt("zero", 0);
  EXPECT_TRUE(prefs.Has("zero"));
  EXPECT_EQ(prefs.GetInt("zero"), 0);
}

TEST_F(PrefsTest, ValuesSurviveReopen) {
  // Keys that would break SQL built from text, and the extremes of the value range.
  const std::vector<std::pair<std::string, int32_t>> entries = {
      {"coins", 1250},
      {"level.current", 0},
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"it's'; DROP TABLE prefs; --", -1},
      {"ключ.日本", 42},
      {"", 7},
  };
  {
    Prefs prefs;
    OpenStore(prefs);
    for (const auto& [key, value] : entries) prefs.SetInt(key, value);
    prefs.SetInt("coins", 1300);  // the last write wins
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Path(), DatabasePath());
  }
  Prefs reopened;
  OpenStore(reopened);
  for (const auto& [key, value] : entries) {
    EXPECT_TRUE(reopened.Has(key)) << key;
    // "coins" was set twice before the save, so 1300 is expected in place of the 1250 in the
    // table.
    EXPECT_EQ(reopened.GetInt(key), key == "coins" ? 1300 : value) << key;
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, CloseWritesPendingChangesWithoutReportingASave) {
  // Declared outside the scope so that it outlives the store, whose destructor runs while the
  // observer is still set.
  int saves = 0;
  {
    Prefs prefs;
    OpenStore(prefs);
    prefs.SetObserver(nullptr, [&] { ++saves; });
    prefs.SetInt("unsaved", 5);
  }
  EXPECT_EQ(saves, 0);
  Prefs reopened;
  OpenStore(reopened);
  EXPECT_EQ(reopened.GetInt("unsaved"), 5);
}

TEST_F(PrefsTest, DeleteAllIsPersisted) {
  {
    Prefs prefs;
    OpenStore(prefs);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteAll();
    // The wipe shows in memory at once, before any save.
    EXPECT_FALSE(prefs.Has("a"));
    EXPECT_EQ(prefs.GetInt("b"), 0);
    prefs.SetInt("c", 3);  // a key set after the wipe is kept
    ASSERT_TRUE(prefs.Save());
  }
  {
    Prefs prefs;
    OpenStore(prefs);
    EXPECT_FALSE(prefs.Has("a"));
    EXPECT_FALSE(prefs.Has("b"));
    EXPECT_EQ(prefs.GetInt("c"), 3);
    // Nothing is set after this wipe, so the save has to carry out a deletion with no values to
    // write.
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
  }
  Prefs prefs;
  OpenStore(prefs);
  EXPECT_FALSE(prefs.Has("c"));
}

// Frames in the write-ahead log: each page a transaction writes is one frame.
int64_t WalFrames(const std::string& databasePath) {
  // With an error_code, a log that does not exist is reported here instead of thrown, and counts
  // as no frames.
  std::error_code ec;
  auto size = static_cast<int64_t>(std::filesystem::file_size(databasePath + "-wal", ec));
  if (ec || size < 32) return 0;
  // The log is a 32-byte header followed by frames of a 24-byte header and one 4096-byte page. A
  // file of 8272 bytes gives (8272 - 32) / 4120 = 2 frames.
  return (size - 32) / (4096 + 24);
}

TEST_F(PrefsTest, SaveIsOneTransactionOverTheChangedKeysOnly) {
  Prefs prefs;
  OpenStore(prefs);
  for (int i = 0; i < 14; ++i) prefs.SetInt("counter.values." + std::to_string(i), i);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.WaitForCommits());

  // Fourteen changes in one commit touch one table page; one commit per key would add 14+.
  int64_t before = WalFrames(DatabasePath());
  for (int i = 0; i < 14; ++i) prefs.SetInt("counter.values." + std::to_string(i), i + 100);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.WaitForCommits());
  int64_t written = WalFrames(DatabasePath()) - before;
  EXPECT_GE(written, 1);
  EXPECT_LE(written, 2);

  // Nothing changed (same values again): nothing written.
  before = WalFrames(DatabasePath());
  for (int i = 0; i < 14; ++i) prefs.SetInt("counter.values." + std::to_string(i), i + 100);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.WaitForCommits());
  EXPECT_EQ(WalFrames(DatabasePath()), before);

  // A value changed behind the store's back survives a Save of another key: only changed keys
  // are written.
  EXPECT_EQ(RawDatabase(DatabasePath())
                .Exec("UPDATE prefs SET value = 999 WHERE key = 'counter.values.0'"),
            "");
  prefs.SetInt("counter.values.1", -1);
  ASSERT_TRUE(prefs.Save());
  prefs.Close();
  OpenStore(prefs);
  EXPECT_EQ(prefs.GetInt("counter.values.0"), 999);
  EXPECT_EQ(prefs.GetInt("counter.values.1"), -1);
}

TEST_F(PrefsTest, FailedSaveKeepsChangesForTheNextSave) {
  Prefs prefs;
  OpenStore(prefs);
  prefs.SetInt("kept", 1);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(prefs.WaitForCommits());  // the writer holds no lock the other connection meets
  {
    RawDatabase other(DatabasePath());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");  // holds the write lock
    prefs.SetInt("kept", 2);
    prefs.DeleteAll();
    prefs.SetInt("late", 3);
    prefs.Save();
    EXPECT_FALSE(prefs.WaitForCommits());
    EXPECT_TRUE(prefs.SaveFailing());
    EXPECT_FALSE(prefs.Save());  // tried again, and failing still
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(DatabasePath()), std::string::npos) << errors_[0];
    EXPECT_EQ(prefs.GetInt("late"), 3);  // still in memory
    ASSERT_EQ(other.Exec("ROLLBACK"), "");
  }
  prefs.Save();  // nothing new: the failed changes are tried again
  EXPECT_TRUE(prefs.WaitForCommits());
  EXPECT_FALSE(prefs.SaveFailing());
  prefs.Close();
  OpenStore(prefs);
  EXPECT_FALSE(prefs.Has("kept"));
  EXPECT_EQ(prefs.GetInt("late"), 3);
}

// A lock held elsewhere fails every save in a row the same way: one error line for all of them,
// each save retries, and the first that succeeds writes everything and says so.
TEST_F(PrefsTest, RepeatedFailedSavesLogOnceAndTheNextGoodSaveWritesAll) {
  Prefs prefs;
  OpenStore(prefs);
  std::vector<std::string> infos;
  const auto errorsOnly =
      Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view line) {
        if (level == Engine::Log::Level::Error) errors_.emplace_back(line);
        if (level == Engine::Log::Level::Info) infos.emplace_back(line);
      });
  {
    RawDatabase other(DatabasePath());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");
    for (int i = 0; i < 99; ++i) {
      prefs.SetInt("coins", i);
      prefs.Save();
      EXPECT_FALSE(prefs.WaitForCommits());
    }
    ASSERT_EQ(other.Exec("ROLLBACK"), "");
  }
  EXPECT_EQ(errors_.size(), 1u);
  prefs.Save();
  EXPECT_TRUE(prefs.WaitForCommits());
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("after 99 failed saves"), std::string::npos) << infos[0];
  prefs.Close();
  OpenStore(prefs);
  EXPECT_EQ(prefs.GetInt("coins"), 98);
  Engine::Log::SetSink(errorsOnly);
}

// Saves never wait for the writer: while another process holds the file, each one hands its
// changes over and returns, and they pile up behind the failed commit, newest value first, a wipe
// dropping everything before it. Once the lock goes, one more save writes them all.
TEST_F(PrefsTest, SavesMadeWhileCommitsFailAreAllKeptInOrder) {
  Prefs prefs;
  OpenStore(prefs);
  {
    RawDatabase other(DatabasePath());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");
    for (int i = 0; i < 100; ++i) {
      if (i == 50) prefs.DeleteAll();
      prefs.SetInt("coins", i);
      prefs.SetInt("k" + std::to_string(i), i);
      prefs.Save();
    }
    EXPECT_FALSE(prefs.WaitForCommits());
    ASSERT_EQ(other.Exec("ROLLBACK"), "");
  }
  EXPECT_EQ(errors_.size(), 1u);
  prefs.Save();
  EXPECT_TRUE(prefs.WaitForCommits());
  prefs.Close();
  OpenStore(prefs);
  EXPECT_EQ(prefs.GetInt("coins"), 99);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(prefs.Has("k" + std::to_string(i)), i >= 50) << i;
  EXPECT_EQ(prefs.GetInt("k77"), 77);
}

// A data folder the game cannot use is named in the message, with what to do about it.
TEST_F(PrefsTest, AnUnusableDataFolderIsNamed) {
  const std::string file = dir_ / "a-file";
  std::ofstream(file) << "x";
  struct Case {
    std::string dir;
    std::string says;
  };
  // The first path exists but is a file, so there is no folder to create and the message is worded
  // differently. The second lies below a file, and the third is in /proc, where folders cannot be
  // created.
  const Case cases[] = {
      {file, "data folder '" + file + "'"},
      {file + "/inside", "cannot create data folder '" + file + "/inside'"},
      {"/proc/rollway-data", "cannot create data folder '/proc/rollway-data'"},
  };
  for (const Case& c : cases) {
    Prefs prefs;
    std::string error;
    EXPECT_FALSE(prefs.Open(c.dir, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
  }
}

TEST_F(PrefsTest, ObserversSeeEverySetAndEveryCommit) {
  Prefs prefs;
  prefs.OpenInMemory();
  std::vector<std::pair<std::string, int32_t>> sets;
  int saves = 0;
  prefs.SetObserver([&](const std::string& key, int32_t value) { sets.emplace_back(key, value); },
                    [&] { ++saves; });
  prefs.SetInt("a", 1);
  prefs.SetInt("a", 1);  // unchanged, still reported
  prefs.SetInt("b", -2);
  EXPECT_TRUE(prefs.Save());
  EXPECT_TRUE(prefs.Save());  // nothing pending: nothing committed, no save to report
  const std::vector<std::pair<std::string, int32_t>> expected = {{"a", 1}, {"a", 1}, {"b", -2}};
  EXPECT_EQ(sets, expected);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(prefs.IsOpen());
  EXPECT_EQ(prefs.Path(), "");
}

// On a file the save observer hears of each Save that carried changes once they are in the file,
// however the writer grouped them: later, at a Poll or WaitForCommits; with SetWaitForCommits
// (a traced run) before each Save returns, and a save that fails says so as it returns.
TEST_F(PrefsTest, TheSaveObserverHearsOfEverySaveOnceItIsInTheFile) {
  Prefs prefs;
  OpenStore(prefs);
  int saves = 0;
  prefs.SetObserver(nullptr, [&] { ++saves; });
  for (int i = 1; i <= 50; ++i) {
    prefs.SetInt("coins", i);
    prefs.Save();
  }
  prefs.Save();  // nothing to write: nothing to tell
  EXPECT_TRUE(prefs.WaitForCommits());
  EXPECT_EQ(saves, 50);

  prefs.SetWaitForCommits(true);
  for (int i = 1; i <= 3; ++i) {
    prefs.SetInt("coins", 100 + i);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(saves, 50 + i);
  }
  RawDatabase other(DatabasePath());
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");
  prefs.SetInt("coins", 200);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(prefs.SaveFailing());
  EXPECT_EQ(saves, 53);
  ASSERT_EQ(other.Exec("ROLLBACK"), "");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(saves, 54);
  EXPECT_EQ(other.Value("SELECT value FROM prefs WHERE key = 'coins'"), "200");
}

TEST_F(PrefsTest, AnObserverThatChangesTheStoreKeepsTheKeyItWasGiven) {
  Prefs prefs;
  prefs.OpenInMemory();
  std::vector<std::string> seen;
  prefs.SetObserver(
      [&](const std::string& key, int32_t) {
        if (key == "counter.values.first") {
          prefs.SetInt("counter.values.second", 2);  // stores a value itself
          prefs.DeleteAll();                         // and drops the entry `key` came from
        }
        seen.push_back(key);
      },
      nullptr);
  prefs.SetInt("counter.values.first", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"counter.values.second", "counter.values.first"}));
}

TEST_F(PrefsTest, StoreThatWasNeverOpenedAnswersFromMemoryButCannotSave) {
  Prefs prefs;
  prefs.SetInt("x", 4);
  EXPECT_EQ(prefs.GetInt("x"), 4);
  // With no database behind it the save must fail, and it logs one error line.
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(PrefsTest, OpenFailuresNameThePath) {
  std::ofstream(dir_ / "plain-file") << "not a folder";
  std::filesystem::create_directory(dir_ / "holder");
  // A folder takes the database's own name, so the data folder is usable and only opening the
  // database fails.
  std::filesystem::create_directory(dir_ / "holder/prefs.sqlite3");
  struct Case {
    std::string dataDir;
    std::string mentioned;
  };
  const std::vector<Case> cases = {
      {dir_ / "plain-file/sub", dir_ / "plain-file/sub"},  // a file where a folder must go
      {dir_ / "plain-file", dir_ / "plain-file"},          // the folder itself is a file
      {dir_ / "holder", dir_ / "holder/prefs.sqlite3"},    // the database is a folder
      {"", "empty"},
  };
  for (const Case& c : cases) {
    Prefs prefs;
    std::string error;
    EXPECT_FALSE(prefs.Open(c.dataDir, &error)) << c.dataDir;
    EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;
    // A failed Open must not leave the store looking open.
    EXPECT_FALSE(prefs.IsOpen());
  }
}

TEST_F(PrefsTest, OpenCreatesMissingFolders) {
  Prefs prefs;
  // None of the three levels exists yet, so Open has to create the parents as well.
  std::string nested = dir_ / "a/b/c";
  std::string error;
  ASSERT_TRUE(prefs.Open(nested, &error)) << error;
  prefs.SetInt("k", 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_TRUE(std::filesystem::is_regular_file(nested + "/prefs.sqlite3"));
}

TEST(PrefsDefaultDataDir, FollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because the setenv calls below may invalidate the pointers from getenv.
  // Afterwards the pointers serve only to tell whether a variable was set.
  std::string savedXdg = oldXdg ? oldXdg : "";
  std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/player", 1);
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  // A trailing slash must not be doubled, and a relative or empty XDG_DATA_HOME is treated like an
  // unset one, falling back to the folder under HOME.
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/rollway"},
      {"/data/xdg/", "/data/xdg/rollway"},
      {"relative/ignored", "/home/player/.local/share/rollway"},
      {"", "/home/player/.local/share/rollway"},
      {nullptr, "/home/player/.local/share/rollway"},
  };
  for (const Case& c : cases) {
    if (c.xdg) {
      setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(Prefs::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // The environment belongs to the whole process, so later tests would see the changes. A variable
  // that was unset is removed again, not left as an empty string.
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
