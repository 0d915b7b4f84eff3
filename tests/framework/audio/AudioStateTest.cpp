// The rising pitch of repeated sounds and its fall-back timer; the sound node's move to the root.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "framework/audio/AudioNode.h"
#include "framework/audio/AudioState.h"

namespace {

using Corvel::AudioState;

constexpr double kFrame = 0.02;

class AudioStateTest : public ::testing::Test {
 protected:
  // The 1e-9 slack absorbs the rounding error that builds up from adding 0.02 repeatedly; without
  // it a run could take one frame too many.
  void Run(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) scene.Frame(kFrame);
  }
  Engine::Scene scene;
};

// Update returns the pitch as it stood and then raises it by the step, so the first sound plays at
// 1.0 and the following ones at 1.15 and 1.3. The gaps of 0.2 seconds stay within the 0.5 pause;
// the full second does not, and the count starts over.
TEST_F(AudioStateTest, PitchRisesPerSoundAndFallsBackAfterThePause) {
  AudioState state;
  state.pause = 0.5;
  std::vector<double> pitches;
  pitches.push_back(state.Update(0.15));
  Run(0.2);
  pitches.push_back(state.Update(0.15));
  Run(0.2);
  pitches.push_back(state.Update(0.15));
  EXPECT_EQ(state.index, 3);
  Run(1.0);
  EXPECT_DOUBLE_EQ(state.pitch, 1.0);
  EXPECT_EQ(state.index, 0);
  pitches.push_back(state.Update(0.15));
  ASSERT_EQ(pitches.size(), 4u);
  EXPECT_DOUBLE_EQ(pitches[0], 1.0);
  EXPECT_DOUBLE_EQ(pitches[1], 1.15);
  EXPECT_DOUBLE_EQ(pitches[2], 1.3);
  EXPECT_DOUBLE_EQ(pitches[3], 1.0);
}

// Two seconds pass in total, far beyond one pause, yet nothing falls back because each Update
// begins a new 0.5 second wait. After the loop 0.1 seconds remain, which the final 0.2 outlasts.
TEST_F(AudioStateTest, EachSoundRestartsTheTimer) {
  AudioState state;
  state.pause = 0.5;
  for (int i = 0; i < 5; ++i) {
    state.Update(0.1);
    Run(0.4);  // always within the pause
  }
  EXPECT_EQ(state.index, 5);
  EXPECT_NEAR(state.pitch, 1.5, 1e-12);
  EXPECT_EQ(scene.tweens().ActiveCount(), 1u) << "the old timers were killed";
  Run(0.2);
  EXPECT_EQ(state.index, 0);
}

TEST_F(AudioStateTest, NoPauseNeverFallsBackAndResetStartsOver) {
  AudioState state;
  state.pitch = 0.8;  // a start value set on the object
  EXPECT_DOUBLE_EQ(state.Update(0.2), 0.8);
  Run(2.0);
  EXPECT_DOUBLE_EQ(state.Update(0.2), 1.0);
  EXPECT_FALSE(state.sequence);
  state.Reset();
  EXPECT_DOUBLE_EQ(state.pitch, 1.0);
  EXPECT_EQ(state.index, 0);
}

TEST_F(AudioStateTest, ARecordGoneBeforeItsTimerCancelsIt) {
  {
    AudioState state;
    state.pause = 0.1;
    state.Update(0.15);
    AudioState copy = state;  // values, without the timer
    EXPECT_FALSE(copy.sequence);
    EXPECT_DOUBLE_EQ(copy.pitch, 1.15);
    // Filling the optional first makes the next statement run copy assignment on an existing
    // record, a separate path from the copy construction above.
    std::optional<AudioState> assigned;
    assigned.emplace();
    *assigned = state;
    EXPECT_EQ(assigned->index, 1);
  }
  Run(0.5);  // the timer must not touch the destroyed records (sanitizers watch this)
  EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

// The sound leaves the ball's child list while the scene is waking objects, which is where a
// sibling could be missed. Its local (1, 2, 3) becomes its world position, without the ball's
// offset of 10.
TEST(AudioNodeTest, LeavesItsParentKeepingItsLocalValuesAndLetsSiblingsWake) {
  Engine::Scene scene;
  Engine::GameObject* ball = scene.CreateObject("ball");
  ball->transform().SetLocalPosition({10, 0, 0});
  Engine::GameObject* sound = scene.CreateObject("sound", ball);
  sound->transform().SetLocalPosition({1, 2, 3});
  sound->AddComponent<Corvel::AudioNode>();
  auto* sibling = scene.CreateObject("trail", ball)->AddComponent<Corvel::Node>();
  scene.Start();
  EXPECT_EQ(sound->parent(), nullptr);
  EXPECT_EQ(sound->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(sibling->woke()) << "the next sibling is not skipped";
  EXPECT_EQ(ball->children().size(), 1u);
}

}  // namespace
