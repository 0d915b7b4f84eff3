// The grey-out screen effect: its material and its animated intensity.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/post/Grayscale.h"

namespace {

using Corvel::Post::Grayscale;

// Steps a scene by hand at 0.02 seconds a frame and compares two views of one effect: the
// intensity field and the float its material holds. Animate only files a request, so a test must
// run frames before the field moves. The material then follows the field, whether a tween or a
// direct write changed it.
class GrayscaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = scene.CreateObject("camera")->AddComponent<Grayscale>();
    scene.Start();
  }
  void Run(double seconds) {
    // The small tolerance keeps rounding in the summed t from adding a frame: 0.5 seconds gives 25
    // frames and 0.52 gives 26.
    for (double t = 0; t + 1e-9 < seconds; t += 0.02) scene.Frame(0.02);
  }
  float Parameter() const { return effect->material.GetFloat(Grayscale::kParameter, -1.0f); }

  Engine::Scene scene;
  Grayscale* effect = nullptr;
};

TEST_F(GrayscaleTest, WakesWithTheGrayscaleMaterialAndDrawsNothingAtZero) {
  EXPECT_EQ(effect->material.shader, Engine::PostEffect::kGrayscaleShader);
  EXPECT_FLOAT_EQ(Parameter(), 0.0f);
  EXPECT_FALSE(effect->Active()) << "the frame is copied unchanged";
}

TEST_F(GrayscaleTest, AnimateTurnsGreyOverTimeAndBackAtTheNextUpdate) {
  effect->Animate(1.0, 1.0);
  Run(0.5);
  EXPECT_GT(effect->intensity, 0.0f);
  EXPECT_LT(effect->intensity, 1.0f);
  EXPECT_TRUE(effect->Active());
  EXPECT_FLOAT_EQ(Parameter(), effect->intensity);
  Run(0.52);
  EXPECT_FLOAT_EQ(effect->intensity, 1.0f);
  EXPECT_FLOAT_EQ(Parameter(), 1.0f);

  effect->Animate(0.0, 0.0);
  EXPECT_FLOAT_EQ(effect->intensity, 1.0f) << "nothing before the next tween update";
  Run(0.02);
  EXPECT_FLOAT_EQ(effect->intensity, 0.0f);
  EXPECT_FALSE(effect->Active());
}

TEST_F(GrayscaleTest, TheLastRequestWins) {
  effect->Animate(1.0, 1.0);
  Run(0.3);
  effect->Animate(0.0, 0.0);  // the menu restores full colour while the fade still runs
  // Runs to 1.3 seconds in all, past the end of the first fade, so a fade still alive would have
  // left the intensity at 1.
  Run(1.0);
  EXPECT_FLOAT_EQ(effect->intensity, 0.0f);
}

TEST_F(GrayscaleTest, ADirectWriteReachesTheMaterialByTheNextFrame) {
  effect->intensity = 0.4f;
  Run(0.02);
  EXPECT_FLOAT_EQ(Parameter(), 0.4f);
  EXPECT_TRUE(effect->Active());
}

}  // namespace
