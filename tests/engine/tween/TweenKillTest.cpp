/*
 * Checks the ways to kill tweens: by id, by target, directly and all together. A killed tween
 * stops where it is, without its completion callback, and leaves the manager's active count.
 * Searches see only top-level tweens, so a step inside a sequence is neither found nor counted,
 * but dies with its sequence. Further tests kill a tween before its first update and from a
 * callback while an update is running.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace Engine {
namespace {

using TweenTest::FloatValue;

// One way of killing. expectedKilled also tells whether the sequence survives: 0 means it plays
// on.
struct KillCase {
  const char* name;
  std::function<int(TweenManager&, Tween&)> kill;
  int expectedKilled;  // -1: not reported
};

// A sequence with id "move" on target `owner`, holding a step with the same id on another
// target; an unrelated tween with the same id; a tween on the owner without an id.
TEST(TweenKillTest, KillStopsWithoutCompletingAndSkipsNestedSteps) {
  // Only the addresses matter, as target identities. Being static, both can be named in the
  // table's lambdas without a capture.
  static int owner = 0;
  static int other = 0;
  // By id finds the sequence and the unrelated tween, and by target the sequence and the tween on
  // the owner, so each counts 2. The last two rows use the comma operator to return -1 after the
  // kill, as they have no count to check.
  const KillCase table[] = {
      {"by id", [](TweenManager& m, Tween&) { return m.KillById("move"); }, 2},
      {"by target", [](TweenManager& m, Tween&) { return m.KillByTarget(&owner); }, 2},
      {"nested target not found", [](TweenManager& m, Tween&) { return m.KillByTarget(&other); },
       0},
      {"direct", [](TweenManager&, Tween& seq) { return seq.Kill(), -1; }, -1},
      {"all", [](TweenManager& m, Tween&) { return m.KillAll(), -1; }, -1},
  };
  for (const KillCase& c : table) {
    // Each case gets its own manager and values, so a kill cannot affect the next case.
    TweenManager m;
    FloatValue x;
    FloatValue y;
    int completed = 0;
    TweenPtr step = m.To(x.Get(), x.Set(), 1.0f, 1.0f);
    step->SetEase(Ease::Linear).SetId("move").SetTarget(&other).OnComplete([&] { ++completed; });
    TweenPtr seq = m.Sequence();
    // Appending makes the step nested, which hides its id and target from the searches from here
    // on.
    seq->Append(step).SetId("move").SetTarget(&owner).OnComplete([&] { ++completed; });
    TweenPtr sameId = m.To(y.Get(), y.Set(), 1.0f, 1.0f);
    sameId->SetId("move");
    TweenPtr onOwner = m.To(y.Get(), y.Set(), 1.0f, 1.0f);
    onOwner->SetTarget(&owner);
    // Brings the linear step to x = 0.5, the value a kill must leave behind.
    m.Update(0.5f);

    int killed = c.kill(m, *seq);
    if (c.expectedKilled >= 0) {
      EXPECT_EQ(killed, c.expectedKilled) << c.name;
    }
    // Both 2 and -1 mean that the sequence was killed.
    bool seqKilled = c.expectedKilled != 0;
    EXPECT_EQ(seq->IsPlaying(), !seqKilled) << c.name;
    EXPECT_EQ(step->IsActive(), !seqKilled) << c.name;  // a step dies with its sequence
    // Long enough for every survivor to finish, so the active count must be 0 in each case.
    m.Update(5.0f);
    if (seqKilled) {
      EXPECT_FLOAT_EQ(x.value, 0.5f) << c.name;  // left where it was
      EXPECT_EQ(completed, 0) << c.name;
    } else {
      EXPECT_EQ(x.value, 1.0f) << c.name;
      // The step and its sequence each complete once.
      EXPECT_EQ(completed, 2) << c.name;
    }
    EXPECT_EQ(m.ActiveCount(), 0u) << c.name;
  }
}

TEST(TweenKillTest, EmptyIdAndNullTargetMatchNothing) {
  TweenManager m;
  FloatValue x;
  m.To(x.Get(), x.Set(), 1.0f, 1.0f);
  EXPECT_EQ(m.KillById(""), 0);
  // The tween was given no target, and a null search must not take that as a match.
  EXPECT_EQ(m.KillByTarget(nullptr), 0);
  EXPECT_EQ(m.ActiveCount(), 1u);
}

TEST(TweenKillTest, KillingAPendingTweenMeansItNeverStarts) {
  TweenManager m;
  FloatValue x;
  TweenPtr t = m.To(x.Get(), x.Set(), 1.0f, 1.0f);
  t->SetId("soon");
  EXPECT_EQ(m.KillById("soon"), 1);
  // The count drops at once, without waiting for an update.
  EXPECT_EQ(m.ActiveCount(), 0u);
  m.Update(1.0f);
  // The start value is read at the first update, so no reads means that the tween never started.
  EXPECT_EQ(x.reads, 0);
  EXPECT_EQ(m.KillById("soon"), 0);  // already dead: not counted twice
}

TEST(TweenKillTest, KillAllFromACallbackDuringUpdate) {
  TweenManager m;
  FloatValue y;
  TweenPtr seq = m.Sequence();
  // Runs inside Update, so the manager's tweens are killed while it is working through them. The
  // tween made after the sequence must not move in that same update.
  seq->AppendCallback([&] { m.KillAll(); });
  TweenPtr later = m.To(y.Get(), y.Set(), 1.0f, 1.0f);
  m.Update(0.5f);
  EXPECT_FALSE(later->IsActive());
  EXPECT_EQ(y.value, 0.0f);
  EXPECT_EQ(m.ActiveCount(), 0u);
}

}  // namespace
}  // namespace Engine
