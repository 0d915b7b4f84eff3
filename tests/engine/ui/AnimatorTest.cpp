// Animators: clips play while their flag is set, driven by the event system's late stage.
#include "UiFixture.h"
#include "engine/ui/Animator.h"

namespace {

using uitest::UiFixture;

// Both clips hang on one flag: a 1 s clip that loops and a 0.5 s clip that does not. Their
// callbacks receive the played fraction of the clip, so the first 0.25 s frame gives 0.25 for one
// and 0.5 for the other.
class AnimatorTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    object = scene.CreateObject("Reward", canvasObject);
    animator = object->AddComponent<Engine::Animator>();
    animator->AddClip("aniPlay", 1.0f, [this](float t) { times.push_back(t); });
    animator->AddClip(
        "aniPlay", 0.5f, [this](float t) { once.push_back(t); }, false);
    scene.Start();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(0.25);
  }
  Engine::GameObject* object = nullptr;
  Engine::Animator* animator = nullptr;
  std::vector<float> times, once;
};

TEST_F(AnimatorTest, ClipsLoopWhileTheFlagIsSetAndRestartOnTheNextRise) {
  Frames(2);
  EXPECT_TRUE(times.empty());
  EXPECT_FALSE(animator->GetBool("aniPlay"));
  animator->SetBool("aniPlay", true);
  Frames(5);
  // The fourth frame reaches the full 1 s and wraps to 0, so 1.0 is not reported.
  EXPECT_EQ(times, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.25f}));
  EXPECT_EQ(once, (std::vector<float>{0.5f, 1.0f, 1.0f, 1.0f, 1.0f}));  // holds at the end
  animator->SetBool("aniPlay", false);
  Frames(2);
  EXPECT_EQ(times.size(), 5u);
  animator->SetBool("aniPlay", true);
  animator->SetBool("aniPlay", true);  // already set: no second restart
  // A restart gives 0.25 here; carrying on from the old time would give 0.5.
  Frames(1);
  EXPECT_EQ(times.back(), 0.25f);
  EXPECT_FLOAT_EQ(animator->ClipTime("aniPlay"), 0.25f);
}

TEST_F(AnimatorTest, InactiveAnimatorsDoNotAdvanceButKeepTheirFlags) {
  animator->SetBool("aniPlay", true);
  object->SetActive(false);
  Frames(3);
  EXPECT_TRUE(times.empty());
  EXPECT_TRUE(animator->GetBool("aniPlay"));
  // The three frames spent inactive are not caught up, so the first value is 0.25.
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(times, (std::vector<float>{0.25f}));
}

}  // namespace
