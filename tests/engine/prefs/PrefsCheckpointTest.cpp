// The write-ahead log is folded into the database by the store's writer thread, never inside a
// save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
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
using RollwayTest::ScratchDir;

// Frames the write-ahead log file has room for; the file keeps its largest size when reused.
int64_t WalFrames(const std::string& databasePath) {
  std::error_code ec;
  auto size = static_cast<int64_t>(std::filesystem::file_size(databasePath + "-wal", ec));
  if (ec || size < 32) return 0;
  return (size - 32) / (4096 + 24);
}

class PrefsCheckpointTest : public RollwayTest::PrefsFixture {
 protected:
  // One save per coin, as the game does: a counter and a few keys that change now and then.
  static void SaveCoins(Prefs& prefs, int first, int count) {
    for (int coin = first; coin < first + count; ++coin) {
      prefs.SetInt("counter.values.currency", coin);
      prefs.SetInt("key." + std::to_string(coin % 50), coin);
      ASSERT_TRUE(prefs.Save());
    }
  }
};

constexpr int kSavesPerRound = 100;
constexpr int kRounds = 30;

// Thousands of saves: once the worker has folded the log between rounds, the next save starts
// the log over, so its file stays within about a round of writes. A game connection that folded
// the log itself (every 1000 pages by default) or a log never folded would go far past it.
TEST_F(PrefsCheckpointTest, TheLogStaysBoundedAndEverySaveIsKept) {
  int64_t largest = 0;
  {
    Prefs prefs;
    OpenStore(prefs);
    for (int round = 0; round < kRounds; ++round) {
      SaveCoins(prefs, round * kSavesPerRound, kSavesPerRound);
      prefs.CheckpointAndWait();
      largest = std::max(largest, WalFrames(DatabasePath()));
    }
    EXPECT_GE(prefs.BackgroundCheckpoints(), kRounds);
    // A second Open restarts the worker; its pending saves are written by the destructor.
    OpenStore(prefs);
    EXPECT_EQ(prefs.GetInt("counter.values.currency"), kRounds * kSavesPerRound - 1);
    SaveCoins(prefs, kRounds * kSavesPerRound, kSavesPerRound);
    prefs.SetInt("unsaved", 1);
  }
  // Each save writes at most two pages (the table and its key index).
  EXPECT_GT(largest, 0);
  EXPECT_LE(largest, 4 * kSavesPerRound);
  // Close folded the log into the file: the database alone holds every value.
  EXPECT_EQ(WalFrames(DatabasePath()), 0);
  Prefs fresh;
  OpenStore(fresh);
  const int last = (kRounds + 1) * kSavesPerRound - 1;
  EXPECT_EQ(fresh.GetInt("counter.values.currency"), last);
  for (int coin = last - 49; coin <= last; ++coin) {
    EXPECT_EQ(fresh.GetInt("key." + std::to_string(coin % 50)), coin);
  }
  EXPECT_EQ(fresh.GetInt("unsaved"), 1);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A reader that keeps the file open in a transaction holds every checkpoint back: the writer
// never waits for it, every save is still written, nothing is reported as a fault, and Close
// folds the log once the reader went.
TEST_F(PrefsCheckpointTest, AReaderThatHoldsCheckpointsBackLosesNothing) {
  constexpr int kSaves = 1500;
  {
    Prefs prefs;
    OpenStore(prefs);
    SaveCoins(prefs, 0, 1);
    ASSERT_TRUE(prefs.WaitForCommits());
    {
      // Its snapshot takes in the log as it is, so the log cannot start over under it.
      RollwayTest::RawDatabase reader(DatabasePath());
      ASSERT_EQ(reader.Exec("BEGIN"), "");
      ASSERT_EQ(reader.Value("SELECT count(*) FROM prefs"), "2");
      SaveCoins(prefs, 1, kSaves - 1);
      prefs.CheckpointAndWait();
      EXPECT_GE(prefs.BackgroundCheckpoints(), 1);
      EXPECT_GT(WalFrames(DatabasePath()), 0);
      // The reader still sees the file as it was when it began.
      EXPECT_EQ(reader.Value("SELECT value FROM prefs WHERE key = 'counter.values.currency'"), "0");
      ASSERT_EQ(reader.Exec("COMMIT"), "");
    }
    prefs.SetInt("unsaved", 2);
    prefs.Close();
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(WalFrames(DatabasePath()), 0);
  Prefs fresh;
  OpenStore(fresh);
  EXPECT_EQ(fresh.GetInt("counter.values.currency"), kSaves - 1);
  EXPECT_EQ(fresh.GetInt("unsaved"), 2);
}

}  // namespace
