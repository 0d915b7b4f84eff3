// SQLite's memory from the store's kept blocks: saves in play take nothing new once the store has
// seen its busiest save, every block comes back when the store closes, and values of every size
// (the largest past the biggest kept block) are written and read back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsHeap.h"

namespace {

using Engine::Prefs;
using Engine::PrefsHeap;

class PrefsHeapTest : public RollwayTest::PrefsFixture {
 protected:
  // One save per coin, as the game does: the coin count and one of a few other keys.
  static void SaveCoins(Prefs& prefs, int first, int count) {
    for (int coin = first; coin < first + count; ++coin) {
      prefs.SetInt("counter.values.currency", coin);
      prefs.SetInt("counter.values.key" + std::to_string(coin % 7), coin);
      ASSERT_TRUE(prefs.Save());
    }
  }
};

TEST_F(PrefsHeapTest, SavesInPlayTakeNoNewMemoryOnceWarm) {
  if (!PrefsHeap::Installed()) GTEST_SKIP() << "SQLite's own allocator in this build";
  Prefs prefs;
  prefs.OpenInMemory();
  SaveCoins(prefs, 0, 100);
  const size_t reserved = PrefsHeap::BytesReserved();
  const size_t inUse = PrefsHeap::BlocksInUse();
  SaveCoins(prefs, 100, 3000);
  EXPECT_EQ(PrefsHeap::BytesReserved(), reserved);
  EXPECT_EQ(PrefsHeap::BlocksInUse(), inUse) << "each save gives back what it took";
  EXPECT_EQ(prefs.GetInt("counter.values.currency"), 3099);
}

TEST_F(PrefsHeapTest, ValuesOfEverySizeAreKeptWholeAndClosingGivesEveryBlockBack) {
  const size_t before = PrefsHeap::BlocksInUse();
  // Keys from a few bytes to past the largest kept block (128 KiB), so statements, rows and
  // pages grow through every block size and into blocks of the system allocator.
  std::vector<std::string> keys;
  for (size_t length : {1u, 40u, 700u, 5000u, 70000u, 300000u})
    keys.push_back(std::string(length, static_cast<char>('a' + keys.size())));
  {
    Prefs prefs;
    OpenStore(prefs);
    for (size_t i = 0; i < keys.size(); ++i) prefs.SetInt(keys[i], static_cast<int32_t>(i + 1));
    ASSERT_TRUE(prefs.Save());
    SaveCoins(prefs, 0, 200);
    prefs.CheckpointAndWait();
  }
  EXPECT_EQ(PrefsHeap::BlocksInUse(), before) << "nothing of the closed store is still held";
  Prefs again;
  OpenStore(again);
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(again.GetInt(keys[i]), static_cast<int32_t>(i + 1)) << keys[i].size();
  EXPECT_EQ(again.GetInt("counter.values.currency"), 199);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
