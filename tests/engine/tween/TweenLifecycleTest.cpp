/*
 * Follows tweens from creation to release by the manager. A new tween is pending until the next
 * Update, which reads its start value and applies the whole delta. After that it can be paused and
 * resumed, and it finishes exactly on its end value and fires its callbacks once. Tests count the
 * getter's reads to see when a tween starts, and use ActiveCount and weak pointers to see that
 * dead tweens are let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <memory>

#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace Engine {
namespace {

using TweenTest::EventLog;
using TweenTest::FloatValue;
using TweenTest::Vec3Value;

class TweenLifecycleTest : public ::testing::Test {
 protected:
  TweenManager manager;
  FloatValue x;
};

TEST_F(TweenLifecycleTest, NewTweenWaitsForTheNextUpdateAndReadsItsStartThen) {
  TweenPtr t = manager.To(x.Get(), x.Set(), 10.0f, 1.0f);
  EXPECT_TRUE(t->IsPlaying());  // a pending tween counts as playing
  EXPECT_EQ(x.reads, 0);
  x.value = 5.0f;  // changed after the tween was made: this is the start it must use
  manager.Update(0.5f);
  EXPECT_EQ(x.reads, 1);
  // Default curve out-quad at u = 0.5 gives 0.75, and the first update used its whole delta.
  EXPECT_FLOAT_EQ(x.value, 5.0f + 5.0f * 0.75f);
  manager.Update(0.5f);
  EXPECT_EQ(x.value, 10.0f);
  // The start is read once and kept. Reading it again in each update would bend the curve.
  EXPECT_EQ(x.reads, 1);
}

TEST_F(TweenLifecycleTest, CompletionFiresOnceAndEndsPlaying) {
  int completed = 0;
  int steps = 0;
  TweenPtr t = manager.To(x.Get(), x.Set(), 1.0f, 0.5f);
  t->OnComplete([&] { ++completed; }).OnStepComplete([&] { ++steps; });
  manager.Update(0.3f);
  EXPECT_EQ(completed, 0);
  manager.Update(0.3f);
  // The 0.5 s are over in the second update (0.6 s). This third one shows that a finished tween
  // does not fire again.
  manager.Update(0.3f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(TweenLifecycleTest, ZeroDurationJumpsToTheEndAtItsFirstUpdate) {
  int completed = 0;
  TweenPtr t = manager.To(x.Get(), x.Set(), 7.0f, 0.0f);
  t->OnComplete([&] { ++completed; });
  // Even an update without any time starts a pending tween, and with no duration it finishes in
  // the same call.
  manager.Update(0.0f);
  EXPECT_EQ(x.value, 7.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenLifecycleTest, TweenMadeInACallbackFirstMovesInTheNextUpdate) {
  FloatValue y;
  TweenPtr inner;
  TweenPtr seq = manager.Sequence();
  // The callback sits at time 0 and runs in the first update, so the inner tween is made while the
  // manager is updating. It must not take part in that update.
  seq->AppendCallback([&] {
    inner = manager.To(y.Get(), y.Set(), 1.0f, 1.0f);
    inner->SetEase(Ease::Linear);
  });
  seq->AppendInterval(5.0f);
  manager.Update(0.25f);
  ASSERT_TRUE(inner);
  EXPECT_EQ(y.reads, 0);
  EXPECT_EQ(y.value, 0.0f);
  manager.Update(0.25f);
  // Only the second update counts for the inner tween: 0.25 s of 1 s.
  EXPECT_FLOAT_EQ(y.value, 0.25f);
}

TEST_F(TweenLifecycleTest, PauseFreezesAndPlayResumes) {
  TweenPtr t = manager.To(x.Get(), x.Set(), 1.0f, 1.0f);
  t->SetEase(Ease::Linear);
  manager.Update(0.25f);
  t->Pause();
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(t->IsActive());
  // Time spent paused is lost and not caught up. Only 0.25 + 0.25 s count, which gives 0.5 at the
  // end.
  manager.Update(0.5f);
  EXPECT_FLOAT_EQ(x.value, 0.25f);
  t->Play();
  EXPECT_TRUE(t->IsPlaying());
  manager.Update(0.25f);
  EXPECT_FLOAT_EQ(x.value, 0.5f);
}

TEST_F(TweenLifecycleTest, PausedBeforeItsFirstUpdateItReadsNoStartValue) {
  TweenPtr t = manager.To(x.Get(), x.Set(), 1.0f, 1.0f);
  t->Pause();
  // Being paused also holds back the start, so the value set below is the one the tween begins
  // from.
  manager.Update(0.5f);
  EXPECT_EQ(x.reads, 0);
  x.value = 0.5f;
  t->Play();
  manager.Update(1.0f);
  EXPECT_EQ(x.value, 1.0f);
}

TEST_F(TweenLifecycleTest, AdditiveMovesSumUpAndKeepOtherChanges) {
  Vec3Value p;
  // By adds each update's share to the current value instead of writing an absolute one. That lets
  // several moves run on one value together with changes from outside.
  manager.By(p.Get(), p.Set(), {1.0f, 0.0f, 0.0f}, 1.0f)->SetEase(Ease::Linear);
  manager.By(p.Get(), p.Set(), {0.0f, 0.0f, 2.0f}, 1.0f)->SetEase(Ease::Linear);
  manager.By(p.Get(), p.Set(), {1.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear);
  manager.Update(0.25f);
  // After 0.25 s the first move has added 0.25 and the half-second one 0.5.
  EXPECT_NEAR(p.value.x, 0.75f, 1e-6f);
  p.value.y += 10.0f;  // other code moves the value in between
  p.value.x += 100.0f;
  manager.Update(1.0f);
  // The two x moves add 2 in total, on top of the 100 from outside.
  EXPECT_NEAR(p.value.x, 102.0f, 1e-4f);
  EXPECT_NEAR(p.value.y, 10.0f, 1e-6f);
  EXPECT_NEAR(p.value.z, 2.0f, 1e-6f);
}

TEST_F(TweenLifecycleTest, Vec4TweenReachesItsEndExactly) {
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  manager.To([&] { return colour; }, [&](glm::vec4 c) { colour = c; },
             glm::vec4(0.1f, 0.2f, 0.3f, 0.0f), 0.3f);
  manager.Update(0.1f);
  EXPECT_GT(colour.a, 0.0f);
  EXPECT_LT(colour.a, 1.0f);
  // Together 0.35 s, past the 0.3 s duration, so every component must equal its end value without
  // rounding error.
  manager.Update(0.25f);
  EXPECT_EQ(colour, glm::vec4(0.1f, 0.2f, 0.3f, 0.0f));
}

TEST_F(TweenLifecycleTest, OddDeltasCountAsNoTime) {
  TweenPtr t = manager.To(x.Get(), x.Set(), 1.0f, 1.0f);
  // Loops without end, so the tween is still playing after any number of updates.
  t->SetEase(Ease::Linear).SetLoops(-1);
  manager.Update(0.25f);
  for (float dt :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // NaN compares false with everything, so a test for negative deltas alone would let it
    // through. If any of these counted as time, x would leave 0.25.
    manager.Update(dt);
    EXPECT_FLOAT_EQ(x.value, 0.25f) << dt;
  }
  EXPECT_TRUE(t->IsPlaying());
}

TEST_F(TweenLifecycleTest, DeadTweensLetGoOfCallbacksThatHoldThem) {
  // Callbacks that hold their own tween would keep it alive forever if the manager did not drop
  // them once the tween is dead, whether it completed or was killed.
  std::weak_ptr<Tween> completed;
  std::weak_ptr<Tween> killed;
  std::weak_ptr<Tween> nested;
  {
    TweenPtr seq = manager.Sequence();
    TweenPtr step = manager.To(x.Get(), x.Set(), 1.0f, 0.1f);
    // The tween owns a callback that owns the tween. Such a shared pointer cycle never frees
    // itself; one side has to be cleared.
    step->OnComplete([step] {});
    seq->Append(step).AppendCallback([seq] {}).OnComplete([seq] {});
    completed = seq;
    nested = step;
    TweenPtr endless = manager.To(x.Get(), x.Set(), 1.0f, 1.0f);
    endless->SetLoops(-1).OnStepComplete([endless] {});
    killed = endless;
  }
  // Ends the 0.1 s sequence and its step, while the endless tween goes on. The local pointers are
  // gone by now, so only the manager and the callbacks can still hold the tweens.
  manager.Update(0.5f);
  EXPECT_TRUE(completed.expired());
  EXPECT_TRUE(nested.expired());
  // An ASSERT, because the next line would use a null pointer if the tween were already gone.
  ASSERT_FALSE(killed.expired());
  killed.lock()->Kill();
  // Gives the manager a pass in which to drop the killed tween. It needs no time, only the call.
  manager.Update(0.0f);
  EXPECT_TRUE(killed.expired());
}

TEST_F(TweenLifecycleTest, CountReturnsToZeroOverALongRun) {
  // Many short tweens and sequences made and finished over and over: the manager keeps none.
  Vec3Value p;
  for (int round = 0; round < 200; ++round) {
    manager.To(x.Get(), x.Set(), 1.0f, 0.05f);
    manager.By(p.Get(), p.Set(), {1.0f, 0.0f, 0.0f}, 0.02f);
    TweenPtr seq = manager.Sequence();
    seq->Append(manager.To(x.Get(), x.Set(), 2.0f, 0.03f)).AppendInterval(0.01f).AppendCallback([] {
    });
    // Far too long to finish in this test, so only the kill below can remove it.
    TweenPtr doomed = manager.To(x.Get(), x.Set(), 3.0f, 10.0f);
    manager.Update(1.0f / 60.0f);
    doomed->Kill();
    // With the update above this makes 7 frames, about 0.117 s, longer than the longest of the
    // short tweens (0.05 s).
    for (int i = 0; i < 6; ++i) manager.Update(1.0f / 60.0f);
    // Stops at the first bad round, since a tween left over would make the later rounds fail too.
    ASSERT_EQ(manager.ActiveCount(), 0u) << "round " << round;
  }
}

}  // namespace
}  // namespace Engine
