// The clock that turns a display's real time into the game's fixed frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Runner.h"
#include "engine/app/StepClock.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

TEST(StepClockTest, EveryDisplayRateOwesTheGamesFramesForTheTimePassed) {
  struct Case {
    int displayRate;
    int framesPerDraw[4];  // what the first draws owe
  };
  const Case cases[] = {
      {30, {2, 2, 2, 2}},  {60, {1, 1, 1, 1}},  {90, {0, 1, 1, 0}},
      {120, {0, 1, 0, 1}}, {144, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    StepClock clock(1.0 / 60.0, 10);
    int64_t frames = 0;
    for (int draw = 0; draw < c.displayRate * 10; ++draw) {
      const int owed = clock.Advance(1.0 / c.displayRate);
      if (draw < 4) {
        EXPECT_EQ(owed, c.framesPerDraw[draw]) << c.displayRate << " Hz, draw " << draw;
      }
      frames += owed;
      EXPECT_GE(clock.alpha(), 0.0);
      EXPECT_LT(clock.alpha(), 1.0);
    }
    // Ten seconds of display are ten seconds of game, give or take the frame still under way.
    EXPECT_NEAR(static_cast<double>(frames), 600.0, 1.0) << c.displayRate << " Hz";
    EXPECT_EQ(clock.hitches(), 0) << c.displayRate << " Hz";
  }
}

TEST(StepClockTest, AHitchOwesAtMostTheBoundAndDropsTheRest) {
  StepClock clock(0.25, 4);
  EXPECT_EQ(clock.Advance(0.6), 2);  // 2.4 frames: two now, 0.4 of one left
  EXPECT_NEAR(clock.alpha(), 0.4, 1e-12);
  EXPECT_EQ(clock.Advance(3.0), 4);  // 12.4 owed: four run, 8 frames of time dropped
  EXPECT_EQ(clock.hitches(), 1);
  EXPECT_NEAR(clock.droppedSeconds(), 2.0, 1e-12);
  EXPECT_NEAR(clock.alpha(), 0.4, 1e-12);
  clock.Drop();  // back from a pause: nothing of it is owed
  EXPECT_EQ(clock.alpha(), 0.0);
  EXPECT_EQ(clock.Advance(-1.0), 0);
  EXPECT_EQ(clock.Advance(std::nan("")), 0);
  EXPECT_EQ(clock.Advance(0.25), 1);
}

// A headless run pretending to be any display runs the same game frames, each one frame time.
TEST(StepClockTest, AHeadlessRunAtAnyDisplayRateRunsTheSameFrames) {
  for (const int fps : {0, 30, 60, 144}) {
    Scene scene;
    std::vector<double> steps;
    FrameHooks hooks;
    hooks.afterFrame = [&](int64_t) { steps.push_back(scene.time().unscaledDeltaTime); };
    EXPECT_EQ(HeadlessDriver(fps, 7).Run(scene, hooks), 7) << fps;
    EXPECT_EQ(steps, std::vector<double>(7, 1.0 / 60.0)) << fps;
    EXPECT_EQ(scene.time().frameCount, 7) << fps;
  }
}

}  // namespace
}  // namespace Engine
