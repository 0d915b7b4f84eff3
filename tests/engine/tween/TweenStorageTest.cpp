#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStorage.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace Engine {
namespace {

using TweenTest::EventLog;
using TweenTest::FloatValue;

size_t BlocksInUse() {
  const TweenStorage::Counts c = TweenStorage::Now();
  return c.blocks - c.spareBlocks;
}

size_t TimelinesInUse() {
  const TweenStorage::Counts c = TweenStorage::Now();
  return c.timelines - c.spareTimelines;
}

// What a game does every frame: a short sequence of a move and a callback, and a lone fade.
void MakeAFramesTweens(TweenManager& manager, FloatValue& x, int& done) {
  TweenPtr seq = manager.Sequence();
  seq->Append(manager.To(x.Get(), x.Set(), 1.0f, 0.05f));
  seq->AppendInterval(0.02f);
  seq->AppendCallback([&done] { ++done; });
  seq->SetId("move");
  manager.To(x.Get(), x.Set(), 0.0f, 0.03f)->SetLoops(2, LoopType::Yoyo);
}

TEST(TweenStorageTest, ALongRunOfShortTweensReusesTheSameStorage) {
  TweenManager manager;
  FloatValue x;
  int done = 0;
  for (int frame = 0; frame < 60; ++frame) {  // warm-up: the storage grows to what is alive
    MakeAFramesTweens(manager, x, done);
    manager.Update(1.0f / 60.0f);
  }
  const TweenStorage::Counts warm = TweenStorage::Now();
  for (int frame = 0; frame < 20000; ++frame) {
    MakeAFramesTweens(manager, x, done);
    manager.Update(1.0f / 60.0f);
  }
  const TweenStorage::Counts after = TweenStorage::Now();
  EXPECT_EQ(after.blocks, warm.blocks) << "no tween block taken from the heap after warm-up";
  EXPECT_EQ(after.timelines, warm.timelines) << "no timeline made after warm-up";
  EXPECT_GT(done, 19000) << "the sequences really played";
  EXPECT_LE(manager.ActiveCount(), 16u);
}

TEST(TweenStorageTest, SparesStayBoundedAfterABurst) {
  const size_t blocksBefore = BlocksInUse();
  const size_t timelinesBefore = TimelinesInUse();
  {
    TweenManager manager;
    FloatValue x;
    std::vector<TweenPtr> held;
    const size_t burst = TweenStorage::kMaxSpareBlocks * 2 + 10;
    for (size_t i = 0; i < burst; ++i) {
      held.push_back(manager.To(x.Get(), x.Set(), 1.0f, 1.0f));
      if (i < TweenStorage::kMaxSpareTimelines * 2) held.push_back(manager.Sequence());
    }
    EXPECT_GE(BlocksInUse(), blocksBefore + burst);
    manager.KillAll();
  }  // the manager and the list let go of every tween
  const TweenStorage::Counts c = TweenStorage::Now();
  EXPECT_LE(c.spareBlocks, TweenStorage::kMaxSpareBlocks);
  EXPECT_LE(c.spareTimelines, TweenStorage::kMaxSpareTimelines);
  EXPECT_EQ(BlocksInUse(), blocksBefore) << "every block came back";
  EXPECT_EQ(TimelinesInUse(), timelinesBefore) << "every timeline came back";
}

TEST(TweenStorageTest, AFinishedSequenceGivesItsTimelineBackWhileStillHeld) {
  TweenManager manager;
  FloatValue x;
  TweenPtr seq = manager.Sequence();  // held, as a node holds its last sequence
  seq->Append(manager.To(x.Get(), x.Set(), 1.0f, 0.5f));
  seq->AppendInterval(0.25f);
  const size_t inUse = TimelinesInUse();
  manager.Update(1.0f);  // completes it; it leaves the manager
  EXPECT_FALSE(seq->IsActive());
  EXPECT_EQ(TimelinesInUse(), inUse - 1);
  // What can still be asked of it stays as it was.
  EXPECT_TRUE(seq->IsSequence());
  EXPECT_FLOAT_EQ(seq->Duration(), 0.75f);
  EXPECT_FALSE(seq->AcceptsSteps());
  seq->Kill();
  seq->Append(manager.To(x.Get(), x.Set(), 2.0f, 0.5f)).AppendInterval(1.0f).AppendCallback([] {});
  EXPECT_FLOAT_EQ(seq->Duration(), 0.75f) << "a dead sequence takes no steps";
  manager.Update(1.0f);
  EXPECT_EQ(x.value, 2.0f) << "the refused step plays on its own";
}

TEST(TweenStorageTest, AReusedTweenStartsLikeANewOne) {
  TweenManager manager;
  FloatValue x;
  EventLog log;
  const void* oldSequence = nullptr;
  const void* oldSingle = nullptr;
  {
    TweenPtr seq = manager.Sequence();
    seq->Append(manager.To(x.Get(), x.Set(), 5.0f, 1.0f));
    seq->AppendCallback(log.Mark("old"));
    seq->SetId("old").SetLoops(3, LoopType::Yoyo).SetTarget(&x).OnComplete(log.Mark("old done"));
    manager.Update(0.5f);
    seq->Pause();
    seq->Kill();
    TweenPtr single = manager.To(x.Get(), x.Set(), 9.0f, 2.0f);
    single->SetEase(Ease::OutBack).SetLoops(-1, LoopType::Incremental);
    manager.Update(0.25f);
    single->Kill();
    oldSequence = seq.get();
    oldSingle = single.get();
    manager.Update(0.0f);  // the killed ones leave the manager
  }
  // The newest spare goes out first: the old sequence's block (let go of last) holds the new
  // lone tween, and the old lone tween's block the new sequence.
  TweenPtr single = manager.To(x.Get(), x.Set(), 1.0f, 1.0f);
  TweenPtr seq = manager.Sequence();
  EXPECT_EQ(single.get(), oldSequence);
  EXPECT_EQ(seq.get(), oldSingle);
  for (const TweenPtr& t : {single, seq}) {
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_FALSE(t->IsNested());
    EXPECT_EQ(t->Id(), "");
    EXPECT_EQ(t->Target(), nullptr);
    EXPECT_EQ(t->Loops(), 1);
    EXPECT_EQ(t->GetLoopType(), LoopType::Restart);
    EXPECT_EQ(t->CurrentLoop(), 0);
    EXPECT_EQ(t->LoopProgress(), 0.0);
  }
  EXPECT_EQ(single->GetEase(), Ease::OutQuad);
  EXPECT_FALSE(single->IsSequence());
  EXPECT_EQ(seq->GetEase(), Ease::Linear);
  ASSERT_TRUE(seq->IsSequence());
  EXPECT_TRUE(seq->AcceptsSteps());
  EXPECT_EQ(seq->Duration(), 0.0f) << "no step of the old sequence is left in its timeline";

  // And it plays as a new one: its own steps and callbacks only.
  FloatValue y;
  TweenPtr step = manager.To(y.Get(), y.Set(), 2.0f, 1.0f);
  step->SetEase(Ease::Linear);
  seq->Append(step);
  seq->AppendCallback(log.Mark("new"));
  log.events.clear();
  manager.Update(0.5f);
  EXPECT_FLOAT_EQ(y.value, 1.0f);
  manager.Update(0.5f);
  EXPECT_EQ(y.value, 2.0f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"new"}));
  EXPECT_FALSE(seq->IsActive());
  EXPECT_EQ(single->LoopProgress(), 1.0);
}

}  // namespace
}  // namespace Engine
