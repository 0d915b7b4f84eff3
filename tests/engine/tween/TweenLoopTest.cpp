/*
 * Checks where a tweened value lands and which callbacks fire once playing time passes the end of
 * a loop, for single tweens and for sequences. No real clock is involved: a test builds tweens
 * through a manager, calls Update with chosen time steps, then reads the animated value, the event
 * log or a counter. FloatValue also counts calls of its getter, which shows how often a step reads
 * its start value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace Engine {
namespace {

using TweenTest::EventLog;
using TweenTest::FloatValue;
using TweenTest::Vec3Value;

class TweenLoopTest : public ::testing::Test {
 protected:
  // Sets linear easing explicitly because a new single tween eases out-quad; this way the expected
  // x is plain arithmetic on the time played.
  TweenPtr Linear(FloatValue& v, float end, float duration) {
    TweenPtr t = manager.To(v.Get(), v.Set(), end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }

  TweenManager manager;
  FloatValue x;
  EventLog log;
};

struct LoopCase {
  const char* name;
  LoopType type;
  bool inSequence;
  float time;      // total time played
  float expected;  // x, for a linear 0 -> 1 over 1 s, 3 loops
};

TEST_F(TweenLoopTest, EachLoopKindPlacesTheValue) {
  const LoopCase table[] = {
      {"restart mid loop", LoopType::Restart, false, 1.25f, 0.25f},
      {"restart end", LoopType::Restart, false, 9.0f, 1.0f},
      {"yoyo backwards", LoopType::Yoyo, false, 1.25f, 0.75f},
      {"yoyo forwards again", LoopType::Yoyo, false, 2.25f, 0.25f},
      {"yoyo odd count ends at end", LoopType::Yoyo, false, 9.0f, 1.0f},
      {"incremental mid", LoopType::Incremental, false, 1.5f, 1.5f},
      {"incremental end", LoopType::Incremental, false, 9.0f, 3.0f},
      {"sequence restart", LoopType::Restart, true, 2.5f, 0.5f},
      {"sequence yoyo", LoopType::Yoyo, true, 1.25f, 0.75f},
      {"sequence incremental", LoopType::Incremental, true, 2.5f, 2.5f},
      {"sequence incremental end", LoopType::Incremental, true, 9.0f, 3.0f},
  };
  for (const LoopCase& c : table) {
    TweenManager m;
    FloatValue v;
    TweenPtr move = m.To(v.Get(), v.Set(), 1.0f, 1.0f);
    move->SetEase(Ease::Linear);
    // Loops are set on the outermost tween: the move itself, or the sequence that holds it.
    TweenPtr played = move;
    if (c.inSequence) {
      played = m.Sequence();
      played->Append(move);
    }
    played->SetLoops(3, c.type);
    // Played in uneven frames, so loop boundaries fall inside updates.
    float left = c.time;
    while (left > 0.0f) {
      // The last step takes exactly what is left, so the countdown ends at zero. 1.25 s becomes
      // four steps of 0.3 and one of about 0.05, and the fourth crosses the 1 s boundary.
      float dt = left < 0.3f ? left : 0.3f;
      m.Update(dt);
      left -= dt;
    }
    EXPECT_NEAR(v.value, c.expected, 1e-4f) << c.name;
  }
}

TEST_F(TweenLoopTest, YoyoMirrorsTheCurveInsteadOfReplayingIt) {
  TweenPtr t = manager.To(x.Get(), x.Set(), 1.0f, 1.0f);  // out-quad
  t->SetLoops(2, LoopType::Yoyo);
  // Out-quad at 0.75 gives 1 - 0.25 * 0.25 = 0.9375. Easing afresh from 1 to 0 would instead give
  // 1 - 0.4375 = 0.5625 at 0.25 s into the way back.
  manager.Update(0.75f);
  float forwardAt075 = x.value;
  manager.Update(0.5f);  // 0.25 s into the way back = the forward value at 0.75 s
  EXPECT_FLOAT_EQ(x.value, forwardAt075);
  EXPECT_FLOAT_EQ(x.value, 0.9375f);
  manager.Update(1.0f);
  EXPECT_EQ(x.value, 0.0f);
}

TEST_F(TweenLoopTest, YoyoSequenceWayBackIsTheForwardPassReversed) {
  Vec3Value p;
  TweenPtr back = manager.To(x.Get(), x.Set(), -1.0f, 0.4f);
  back->SetEase(Ease::InOutSine);
  TweenPtr seq = manager.Sequence();
  seq->Append(manager.To(x.Get(), x.Set(), 2.0f, 0.4f)).AppendInterval(0.2f).Append(back);
  seq->Insert(0.1f, manager.By(p.Get(), p.Set(), {1.0f, 0.0f, 0.0f}, 0.8f));
  seq->SetLoops(2, LoopType::Yoyo);
  ASSERT_FLOAT_EQ(seq->Duration(), 1.0f);
  std::vector<float> forwardX;
  std::vector<float> forwardP;
  for (int i = 0; i < 20; ++i) {
    // Sampled before the update, so entry i holds the value at i * 0.05 s.
    forwardX.push_back(x.value);
    forwardP.push_back(p.value.x);
    manager.Update(0.05f);
  }
  // The first update on the way back reaches 1.05 s, which mirrors 0.95 s, entry 19. The last one
  // reaches 2.0 s, which mirrors entry 0 and finishes the sequence.
  for (int i = 19; i >= 0; --i) {
    manager.Update(0.05f);
    EXPECT_NEAR(x.value, forwardX[static_cast<size_t>(i)], 1e-4f) << "back at " << i;
    EXPECT_NEAR(p.value.x, forwardP[static_cast<size_t>(i)], 1e-4f) << "back at " << i;
  }
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenLoopTest, YoyoSequenceFiresCallbacksAgainInReverseOrder) {
  TweenPtr seq = manager.Sequence();
  seq->AppendCallback(log.Mark("A")).Append(Linear(x, 1.0f, 1.0f)).AppendCallback(log.Mark("B"));
  seq->SetLoops(3, LoopType::Yoyo).OnStepComplete(log.Mark("loop")).OnComplete(log.Mark("done"));
  manager.Update(0.5f);
  manager.Update(0.75f);
  EXPECT_FLOAT_EQ(x.value, 0.75f);
  // Ends the way back and plays the whole third pass in one update; the callbacks must still come
  // in playing order, with the loop mark after those of its own pass.
  manager.Update(10.0f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"A", "B", "loop", "B", "A", "loop", "A", "B",
                                                  "loop", "done"}));
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(x.reads, 1);  // the step read its start once; the way back mirrors it
}

TEST_F(TweenLoopTest, RestartSequenceRewindsStepsAndReplaysTheirCallbacks) {
  TweenPtr seq = manager.Sequence();
  // The second step has no length: it jumps x from 1 to 10 at 1 s, just before the callback. A
  // rewind must undo it before the first step, or x would be left at 1 instead of 0.
  seq->Append(Linear(x, 1.0f, 1.0f)).Append(Linear(x, 10.0f, 0.0f)).AppendCallback(log.Mark("end"));
  seq->SetLoops(2, LoopType::Restart);
  manager.Update(0.5f);
  manager.Update(0.5f);
  // Exactly at the loop boundary the first loop has run out (10, "end") and the second begun:
  // the steps were put back to their starts, the zero-length one first.
  EXPECT_EQ(x.value, 0.0f);
  EXPECT_EQ(log.events, std::vector<std::string>{"end"});
  manager.Update(0.5f);
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  manager.Update(0.5f);
  EXPECT_EQ(x.value, 10.0f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"end", "end"}));
  // One read for each of the two steps; the second loop reuses the starts found in the first.
  EXPECT_EQ(x.reads, 2);
}

TEST_F(TweenLoopTest, IncrementalTurnKeepsSpinningBeyond360) {
  Vec3Value single;
  Vec3Value sequenced;
  manager.By(single.Get(), single.Set(), {0.0f, 180.0f, 0.0f}, 0.5f)
      ->SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  TweenPtr spin = manager.Sequence();
  TweenPtr step = manager.By(sequenced.Get(), sequenced.Set(), {0.0f, 180.0f, 0.0f}, 0.5f);
  step->SetEase(Ease::Linear);
  spin->Append(step).SetLoops(-1, LoopType::Incremental);
  for (int i = 0; i < 9; ++i) manager.Update(0.25f);
  // 2.25 s is 4.5 loops of 0.5 s, and 4.5 * 180 = 810.
  EXPECT_NEAR(single.value.y, 810.0f, 1e-3f);
  EXPECT_NEAR(sequenced.value.y, 810.0f, 1e-3f);
  manager.Update(100.0f);
  // 100 s adds 200 loops of 180. The tolerance is wider because floats near 36810 are about 0.004
  // apart.
  EXPECT_NEAR(single.value.y, 810.0f + 36000.0f, 0.05f);
  EXPECT_NEAR(sequenced.value.y, 810.0f + 36000.0f, 0.05f);
}

TEST_F(TweenLoopTest, PerLoopCallbackFiresForEveryLoopCrossedInOneUpdate) {
  int steps = 0;
  int completes = 0;
  TweenPtr t = Linear(x, 1.0f, 0.1f);
  t->SetLoops(10).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  manager.Update(0.35f);
  EXPECT_EQ(steps, 3);
  manager.Update(10.0f);
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(completes, 1);

  // Endless: counted per loop, never completed; also for a callback inside a sequence.
  int endlessSteps = 0;
  int endlessCompletes = 0;
  int inside = 0;
  TweenPtr seq = manager.Sequence();
  seq->AppendInterval(0.1f).AppendCallback([&] { ++inside; });
  seq->SetLoops(-1).OnStepComplete([&] { ++endlessSteps; }).OnComplete([&] { ++endlessCompletes; });
  // The extra 0.05 s keeps the counts half a loop away from a boundary, where rounding could shift
  // them: 10.5 loops here, 20.5 after the next update.
  manager.Update(1.05f);
  EXPECT_EQ(endlessSteps, 10);
  EXPECT_EQ(inside, 10);
  manager.Update(1.0f);
  EXPECT_EQ(endlessSteps, 20);
  EXPECT_EQ(endlessCompletes, 0);
  EXPECT_TRUE(seq->IsPlaying());
}

// Any time step would hold endlessly many loops of zero length, so without a limit of one per
// update, Update would never return.
TEST_F(TweenLoopTest, EndlessZeroLengthSequenceFinishesOneLoopPerUpdate) {
  int calls = 0;
  TweenPtr seq = manager.Sequence();
  seq->AppendCallback([&] { ++calls; }).SetLoops(-1);
  manager.Update(0.1f);
  manager.Update(0.1f);
  manager.Update(0.1f);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(seq->IsPlaying());
}

}  // namespace
}  // namespace Engine
