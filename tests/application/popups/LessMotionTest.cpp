// Less motion: the settings popup's switch is stored with the other switches, and while it is on
// the camera hardly sways with the ball, curves lose their swing, and the white flashes are gone.
#include <gtest/gtest.h>

#include "application/Control.h"
#include "application/entities/Character.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/More.h"
#include "application/screens/Menu.h"
#include "application/screens/Pause.h"
#include "engine/tween/Ease.h"
#include "framework/Helpers.h"
#include "framework/Motion.h"
#include "framework/Storage.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

using namespace Corvel::Helpers;

class LessMotionTest : public ScreensFixture {
 protected:
  void TearDown() override {
    Engine::SetCalmCurves(false);
    ScreensFixture::TearDown();
    Motion::Reload();
  }
  // The camera's roll and sideways place with the ball held at x = 3 for a while.
  glm::vec2 SwayAt3() {
    StartRace();
    for (int i = 0; i < 10; ++i) {
      SetPosition(c->character, 3.0, 0.5, GetPositionZ(c->character));
      c->control->bind = true;
      c->control->state = false;
      Run(1.0 / 60.0);
    }
    Node* camera = c->cameras.main;
    const glm::vec2 sway{GetRotation(camera).z, GetPosition(camera).x};
    c->screens.pause->PauseGame();
    c->screens.pause->Leave();
    Run(1.0);
    return sway;
  }
};

TEST_F(LessMotionTest, TheSwitchIsStoredAndCalmsCameraCurvesAndFlashes) {
  const glm::vec2 full = SwayAt3();
  EXPECT_NEAR(full.x, 3.0 * c->control->cameraRotationFactor, 1e-3);

  c->popups.more->Show();
  Run(0.1);
  ASSERT_FALSE(Motion::Less());
  c->popups.more->OnMotion();
  EXPECT_TRUE(Motion::Less());
  EXPECT_EQ(Storage::GetInt("states.motion"), 1) << "kept with the other switches";
  EXPECT_TRUE(Engine::CalmCurves());
  c->popups.more->Hide();
  Run(0.1);

  // The camera keeps a quarter of its roll and slide.
  const glm::vec2 calm = SwayAt3();
  EXPECT_NEAR(calm.x, full.x * c->control->calmSway, 1e-3);
  EXPECT_NEAR(calm.y, full.y * c->control->calmSway, 1e-3);

  // No curve overshoots or swings: every one rises from 0 to 1 and never leaves [0, 1].
  for (Engine::Ease e : {Engine::Ease::OutElastic, Engine::Ease::InElastic,
                         Engine::Ease::InOutElastic, Engine::Ease::OutBack, Engine::Ease::InBack})
    for (float u = 0.0f; u <= 1.0f; u += 0.01f) {
      const float v = Engine::Evaluate(e, u, 1.0f, 1.0f, 0.3f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }

  // The menu comes back without its white cover, the gift's backdrop without its white flash.
  c->ChangeState(Controller::State::MENU, 0);
  Run(0.05);
  EXPECT_LT(GetFade(c->screens.menu->background), 0.01f);
  c->popups.present->Show(2);
  Run(0.02);
  EXPECT_LT(GetColor(c->popups.present->background).r, 0.2f);

  // A new launch takes the stored setting; switching it off brings the motion back.
  Motion::Reload();
  EXPECT_TRUE(Engine::CalmCurves());
  Motion::Change();
  EXPECT_FALSE(Engine::CalmCurves());
  EXPECT_GT(Engine::Evaluate(Engine::Ease::OutBack, 0.6f, 1.0f, 1.70158f, 0.3f), 1.0f);
}

}  // namespace
}  // namespace Corvel::Application::Testing
