#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace Engine {
namespace {

using TweenTest::EventLog;
using TweenTest::FloatValue;

class SequenceTest : public ::testing::Test {
 protected:
  TweenPtr Linear(FloatValue& v, float end, float duration) {
    TweenPtr t = manager.To(v.Get(), v.Set(), end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
  // x: 0 -> 1 over 1 s, callback "a", pause 0.5 s, x -> 3 over 1 s, callback "b" (2.5 s).
  TweenPtr TwoMoves() {
    TweenPtr seq = manager.Sequence();
    seq->Append(Linear(x, 1.0f, 1.0f))
        .AppendCallback([this] { log.events.push_back("a@" + std::to_string(x.value)); })
        .AppendInterval(0.5f)
        .Append(Linear(x, 3.0f, 1.0f))
        .AppendCallback([this] { log.events.push_back("b@" + std::to_string(x.value)); });
    return seq;
  }

  TweenManager manager;
  FloatValue x;
  FloatValue y;
  EventLog log;
};

TEST_F(SequenceTest, AppendedStepsPlayOneAfterAnother) {
  TweenPtr seq = TwoMoves();
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  manager.Update(0.5f);
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  EXPECT_TRUE(log.events.empty());
  manager.Update(0.5f);
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(log.events, std::vector<std::string>{"a@1.000000"});
  manager.Update(0.25f);  // inside the pause
  EXPECT_EQ(x.value, 1.0f);
  x.value = 1.5f;  // the second move reads its start only when the playhead reaches it
  manager.Update(0.75f);
  EXPECT_FLOAT_EQ(x.value, 1.5f + 1.5f * 0.5f);
  manager.Update(1.0f);
  EXPECT_EQ(x.value, 3.0f);
  EXPECT_EQ(log.events.back(), "b@3.000000");
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, OneLargeUpdateRunsEverythingInTimelineOrder) {
  TweenPtr seq = TwoMoves();
  seq->OnStepComplete(log.Mark("step")).OnComplete(log.Mark("complete"));
  manager.Update(100.0f);
  // The second move started where the first ended, and every callback saw the value of its time.
  EXPECT_EQ(log.events, (std::vector<std::string>{"a@1.000000", "b@3.000000", "step", "complete"}));
  EXPECT_EQ(x.value, 3.0f);
  EXPECT_EQ(x.reads, 2);
}

TEST_F(SequenceTest, CallbacksAndZeroLengthStepsAtOneInstantKeepTheirOrder) {
  TweenPtr seq = manager.Sequence();
  seq->AppendCallback([this] { log.events.push_back("c1@" + std::to_string(x.value)); })
      .Append(Linear(x, 5.0f, 0.0f))
      .AppendCallback([this] { log.events.push_back("c2@" + std::to_string(x.value)); })
      .Append(Linear(x, 7.0f, 1.0f));
  manager.Update(0.5f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"c1@0.000000", "c2@5.000000"}));
  EXPECT_FLOAT_EQ(x.value, 6.0f);
}

TEST_F(SequenceTest, InsertPlacesAStepAtAGivenTime) {
  TweenPtr seq = manager.Sequence();
  seq->Append(Linear(x, 2.0f, 2.0f)).Insert(0.5f, Linear(y, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);
  manager.Update(0.25f);
  EXPECT_EQ(y.reads, 0);  // not reached yet
  manager.Update(0.75f);
  EXPECT_FLOAT_EQ(x.value, 1.0f);
  EXPECT_FLOAT_EQ(y.value, 0.5f);
  manager.Update(0.5f);
  EXPECT_EQ(y.value, 1.0f);
  EXPECT_TRUE(seq->IsActive());
  // Insertion past the end lengthens the timeline, and appends go after it.
  TweenPtr other = manager.Sequence();
  other->Insert(3.0f, Linear(y, 0.0f, 1.0f)).AppendCallback([] {});
  EXPECT_FLOAT_EQ(other->Duration(), 4.0f);
}

TEST_F(SequenceTest, OverlappingStepsCrossedInOneUpdateFinishInTimeOrder) {
  // Both steps move x: the inserted one ends first (at 1.5 s), the long one last (at 2 s), so
  // after a jump past both x must hold the long one's end.
  TweenPtr seq = manager.Sequence();
  seq->Append(Linear(x, 2.0f, 2.0f)).Insert(0.5f, Linear(x, -1.0f, 1.0f));
  manager.Update(5.0f);
  EXPECT_EQ(x.value, 2.0f);
}

TEST_F(SequenceTest, StopsAcceptingStepsAfterItsFirstUpdate) {
  TweenPtr seq = manager.Sequence();
  seq->AppendInterval(1.0f);
  EXPECT_TRUE(seq->AcceptsSteps());
  manager.Update(0.1f);
  EXPECT_FALSE(seq->AcceptsSteps());
  seq->Append(Linear(x, 1.0f, 1.0f)).AppendInterval(3.0f).AppendCallback(log.Mark("late"));
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  manager.Update(5.0f);
  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(manager.To(x.Get(), x.Set(), 1.0f, 1.0f)->AcceptsSteps());  // not a sequence
}

TEST_F(SequenceTest, StepsLeaveTheTopLevelAndLiveWithTheSequence) {
  TweenPtr step = Linear(x, 1.0f, 1.0f);
  TweenPtr seq = manager.Sequence();
  EXPECT_EQ(manager.ActiveCount(), 2u);
  seq->Append(step);
  EXPECT_EQ(manager.ActiveCount(), 1u);
  EXPECT_TRUE(step->IsNested());
  // A step can be in one sequence only, and a sequence not in itself.
  TweenPtr other = manager.Sequence();
  other->Append(step).Append(other);
  EXPECT_FLOAT_EQ(other->Duration(), 0.0f);
  manager.Update(0.5f);
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  manager.Update(0.5f);
  EXPECT_FALSE(step->IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneStep) {
  TweenPtr inner = manager.Sequence();
  inner->Append(Linear(x, 1.0f, 1.0f)).AppendCallback(log.Mark("inner"));
  inner->OnComplete(log.Mark("inner done"));
  TweenPtr outer = manager.Sequence();
  outer->Append(inner).Append(Linear(x, 2.0f, 1.0f)).OnComplete(log.Mark("outer done"));
  manager.Update(1.5f);
  EXPECT_FLOAT_EQ(x.value, 1.5f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"inner", "inner done"}));
  manager.Update(1.0f);
  EXPECT_EQ(log.events.back(), "outer done");
  EXPECT_FALSE(inner->IsActive());
}

TEST_F(SequenceTest, KillFromItsOwnCallbackStopsAtOnce) {
  TweenPtr seq = manager.Sequence();
  seq->AppendCallback([&] { seq->Kill(); })
      .AppendCallback(log.Mark("after kill"))
      .Append(Linear(x, 1.0f, 1.0f));
  seq->OnComplete(log.Mark("complete"));
  manager.Update(2.0f);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(x.value, 0.0f);
  EXPECT_FALSE(seq->IsPlaying());
  EXPECT_EQ(manager.ActiveCount(), 0u);
}

}  // namespace
}  // namespace Engine
