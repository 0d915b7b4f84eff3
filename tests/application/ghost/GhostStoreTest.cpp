// The ghosts kept in the saved progress: what goes in comes back, a damaged ghost is dropped and
// nothing else of the progress is touched, and the better run is the one that is kept.
#include <gtest/gtest.h>

#include "application/ghost/GhostStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/Storage.h"

namespace {

using Corvel::Storage;
using Corvel::Application::Ghosts::GhostPath;
using Corvel::Application::Ghosts::GhostStore;
using Corvel::Application::Ghosts::KeptGhost;
using Found = GhostStore::Found;

class GhostStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Prefs::Instance().OpenInMemory(); }

  static KeptGhost Run(int32_t id, int32_t place, int32_t distance, int poses) {
    KeptGhost g;
    g.id = id;
    g.place = place;
    g.distance = distance;
    for (int i = 0; i < poses; ++i)
      g.path.Add({float(i % 9) - 4.0f, 0.5f, 10.0f + 2.5f * float(i)});
    return g;
  }
};

TEST_F(GhostStoreTest, AKeptGhostComesBackForItsIdOnly) {
  GhostStore::Keep("normal", Run(3, 2, 2400, 300));
  Found found = Found::NONE;
  const auto back = GhostStore::Load("normal", 3, &found);
  ASSERT_TRUE(back);
  EXPECT_EQ(found, Found::KEPT);
  EXPECT_EQ(back->place, 2);
  EXPECT_EQ(back->distance, 2400);
  EXPECT_EQ(back->path.words(), Run(3, 2, 2400, 300).path.words());
  // Another level's race, another slot: nothing, and the kept one stays.
  EXPECT_FALSE(GhostStore::Load("normal", 4, &found));
  EXPECT_EQ(found, Found::NONE);
  EXPECT_FALSE(GhostStore::Load("daily", 3, &found));
  EXPECT_TRUE(GhostStore::Load("normal", 3));
  // A shorter ghost in its place: its own poses, not the longer one's tail.
  GhostStore::Keep("normal", Run(3, 1, 2400, 120));
  EXPECT_EQ(GhostStore::Load("normal", 3)->path.size(), 120u);
}

TEST_F(GhostStoreTest, ADamagedGhostIsDroppedAndTheProgressKept) {
  const struct {
    const char* what;
    const char* key;
    int32_t value;
  } damages[] = {
      {"a pose changed", "ghost.daily.17", 12345},
      {"a pose lost", "ghost.daily.299", 0},
      {"the place changed", "ghost.daily.place", 1},
      {"a count past the poses", "ghost.daily.count", 301},
      {"a negative count", "ghost.daily.count", -5},
      {"a count past the most kept", "ghost.daily.count", GhostStore::kMostSamples + 1},
      {"the checksum changed", "ghost.daily.check", 7},
  };
  for (const auto& d : damages) {
    Engine::Prefs::Instance().OpenInMemory();
    Storage::SetInt("counter.values.currency", 480);
    GhostStore::Keep("daily", Run(20000, 0, 900, 300));
    Storage::SetInt(d.key, d.value);
    Found found = Found::NONE;
    EXPECT_FALSE(GhostStore::Load("daily", 20000, &found)) << d.what;
    EXPECT_EQ(found, Found::DAMAGED) << d.what;
    EXPECT_EQ(Storage::GetInt("ghost.daily.count"), 0) << d.what << ": dropped";
    EXPECT_EQ(Storage::GetInt("counter.values.currency"), 480) << d.what;
    EXPECT_FALSE(GhostStore::Load("daily", 20000, &found)) << d.what;
    EXPECT_EQ(found, Found::NONE) << d.what << ": dropped once, then simply absent";
  }
}

TEST_F(GhostStoreTest, TheBetterRunFinishesThenPlacesThenComesFurther) {
  const struct {
    int32_t runPlace, runDistance, keptPlace, keptDistance;
    bool better;
  } cases[] = {
      {0, 900, 0, 800, true},     // both crashed: the further one
      {0, 800, 0, 800, false},    // a tie keeps the kept one
      {0, 5000, 7, 2270, false},  // a finish beats any crash
      {9, 2270, 0, 2000, true},   //
      {2, 2270, 3, 2270, true},   // the better place
      {4, 2270, 3, 2270, false},  //
      {3, 2280, 3, 2270, true},   // the same place: the further one
  };
  for (const auto& c : cases) {
    KeptGhost run, kept;
    run.place = c.runPlace;
    run.distance = c.runDistance;
    kept.place = c.keptPlace;
    kept.distance = c.keptDistance;
    EXPECT_EQ(GhostStore::Better(run, kept), c.better)
        << c.runPlace << "/" << c.runDistance << " against " << c.keptPlace << "/"
        << c.keptDistance;
  }
}

}  // namespace
