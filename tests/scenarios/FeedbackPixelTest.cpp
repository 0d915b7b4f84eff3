// The game's feedback drawn for real (SDL's offscreen driver): the round fly gauge filling from
// the top, the sparkle over the coin counter, and crash debris in the ball's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "DrawnGame.h"
#include "application/Controller.h"
#include "application/Counter.h"
#include "application/entities/Character.h"
#include "application/scene/GameScene.h"
#include "application/screens/Game.h"
#include "application/screens/Task.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/gl/FrameStats.h"
#include "engine/gl/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Storage.h"
#include "platform/I18NManager.h"
namespace {

using Corvel::Application::Controller;

constexpr int kWidth = 540, kHeight = 960;

// Each test puts the running game into a situation, steps it with Frames, copies the picture into
// pixels with Draw, then probes it. Pixel reads only that last copy, so a change in the scene
// shows only after another Draw.
class FeedbackPixelTest : public DrawnGame {
 protected:
  // OpenGame's ASSERTs return only from OpenGame itself, hence the HasFatalFailure check before
  // anything touches the scene. Both progress values are stored before the menu and the race are
  // entered, and the 90 frames let the race run for 1.5 seconds.
  void SetUp() override {
    OpenGame(kWidth, kHeight);
    ASSERT_FALSE(HasFatalFailure());
    Frames(3);
    Corvel::Storage::SetInt(Corvel::Application::Counter::kTutorial, 2);  // past the lessons
    Corvel::Storage::SetInt(Corvel::Application::Screens::Game::kSteered, 1);
    c->ChangeState(Controller::State::MENU, 0);
    Frames(3);
    c->ChangeState(Controller::State::GAME, 0);
    Frames(90);
  }
  // Scene time and the fixed clock advance by the same sixtieth of a second, so code reading
  // either sees the same time pass. Nothing is drawn here.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(1.0 / 60.0);
      Engine::Clock::Advance(1.0 / 60.0);
    }
  }
  void Draw() {
    renderer->Render(scene, {kWidth, kHeight});
    pixels = renderer->ReadPixels(size);
  }
  // Channels 0..1 at (x, y), y from the bottom.
  glm::vec3 Pixel(float fx, float fy) const {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    // The buffer holds four bytes per pixel with the top row first, so y is flipped: at height
    // 960, y = 0 reads row 959. The point must lie inside the picture.
    const uint8_t* p = &pixels[(static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // The window-pixel rectangle of a UI object.
  Engine::Rect PixelRect(const std::string& path) const {
    const Engine::GameObject* o = scene.Find(path);
    EXPECT_NE(o, nullptr) << path;
    // EXPECT_NE records a missing object but does not stop the test, so an empty rectangle is
    // returned instead of following the null pointer.
    if (!o) return {};
    Engine::Rect r = o->GetComponent<Engine::RectTransform>()->WorldRect();
    const float s = Engine::Canvas::Of(*o)->scaleFactor();
    return {r.min * s, r.size * s};
  }
  // The limit on blue tells gold from white: (1, 1, 1) passes on red and green but fails here.
  static bool Gold(glm::vec3 p) { return p.r > 0.8f && p.g > 0.55f && p.b < 0.45f; }

  std::vector<uint8_t> pixels;
  glm::ivec2 size{0};
};

TEST_F(FeedbackPixelTest, TheFlyGaugeIsARingFillingClockwiseFromTheTop) {
  ASSERT_EQ(c->state, Controller::State::GAME);
  c->counter->values.fly = 3;
  c->screens.game->BtnUseFly();
  ASSERT_TRUE(c->character->IsInFly());
  // Four fifths of a turn is 288 degrees clockwise from the top. The left probe at 270 degrees is
  // therefore filled, while the upper left one at 315 is not. The single frame afterwards lets the
  // gauge take up the value.
  c->character->flyTime = 0.8f * Corvel::Application::Entities::Character::kFlyTime;
  Frames(1);
  Draw();
  const Engine::Rect gauge = PixelRect("Canvas/Game/FlyTime/Gauge");
  const glm::vec2 centre = gauge.center();
  const float r = gauge.width() * 0.45f;  // on the ring outside the button
  struct Probe {
    const char* where;
    glm::vec2 at;
    bool gold;
  };
  // The diagonal offsets of 0.7 have a length of about 0.99, so those probes sit on the same ring
  // as the straight ones. The corner probe would turn gold if the gauge filled its square box.
  const Probe probes[] = {
      {"top right: filled", centre + glm::vec2(0.7f, 0.7f) * r, true},
      {"right: filled", centre + glm::vec2(r, 0.0f), true},
      {"bottom: filled", centre + glm::vec2(0.0f, -r), true},
      {"left: filled", centre + glm::vec2(-r, 0.0f), true},
      {"upper left: the fifth still to go", centre + glm::vec2(-0.7f, 0.7f) * r, false},
      {"the box's corner outside the ring", gauge.min + glm::vec2(2.0f, 2.0f), false},
  };
  for (const Probe& p : probes) {
    const glm::vec3 px = Pixel(p.at.x, p.at.y);
    EXPECT_EQ(Gold(px), p.gold) << p.where << ": " << px.r << " " << px.g << " " << px.b;
  }
}

TEST_F(FeedbackPixelTest, ACoinTakenSparklesOverTheCounter) {
  const Engine::Rect icon = PixelRect("Canvas/Task/Coins/Icon");
  Draw();
  const glm::vec3 before = Pixel(icon.center().x, icon.center().y);
  ASSERT_TRUE(Gold(before)) << "the counter's coin";
  c->screens.task->CoinTaken();
  Frames(6);  // a tenth of a second in
  Draw();
  // The counter has bumped: the coin is bigger and has moved with it.
  const Engine::Rect bumped = PixelRect("Canvas/Task/Coins/Icon");
  EXPECT_GT(bumped.width(), icon.width() * 1.05f) << "the counter bumps";
  const glm::vec3 during = Pixel(bumped.center().x, bumped.center().y);
  // Gold has little blue, so a pale sparkle shows as a clear rise in that channel.
  EXPECT_GT(during.b, before.b + 0.3f) << "the pale sparkle over the gold coin";
  Frames(60);
  Draw();
  const glm::vec3 after = Pixel(icon.center().x, icon.center().y);
  EXPECT_TRUE(Gold(after)) << "gone again";
}

// The sparkle is a pale flash all its life: as it swells and fades nothing dark is drawn over the
// gold coin (an outline left behind by the fade would show as a black star).
TEST_F(FeedbackPixelTest, TheSparkleNeverDarkensTheCoin) {
  // Dark pixels in the inner half of the coin icon (the glyph's own edge shows a few).
  auto dark = [this] {
    Draw();
    const Engine::Rect r = PixelRect("Canvas/Task/Coins/Icon");
    int n = 0;
    for (float y = r.min.y + r.height() * 0.25f; y < r.max().y - r.height() * 0.25f; y += 1)
      for (float x = r.min.x + r.width() * 0.25f; x < r.max().x - r.width() * 0.25f; x += 1) {
        const glm::vec3 p = Pixel(x, y);
        n += std::max({p.r, p.g, p.b}) < 0.45f;
      }
    return n;
  };
  const int before = dark();
  c->screens.task->CoinTaken();
  int darkest = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    darkest = std::max(darkest, dark());
  }
  // (A dark outline left by the fade covered some 300 pixels here.)
  EXPECT_LE(darkest, before + 25) << "dark pixels over the coin while it sparkled";
}

TEST_F(FeedbackPixelTest, CrashDebrisFliesInTheBallsColour) {
  auto* body = c->character->gameObject()->GetComponent<Engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  body->material.color = {0.95f, 0.1f, 0.1f, 1.0f};
  // Without a texture the ball is plain red. Both changes come before Destroy, so the crash finds
  // the new colour.
  body->material.texture.clear();
  // Counts over the whole picture, because the chips scatter and no single point is sure to hold
  // one.
  auto red = [this] {
    int n = 0;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const glm::vec3 p = Pixel(float(x), float(y));
        n += p.r > 0.5f && p.g < 0.3f && p.b < 0.3f;
      }
    return n;
  };
  c->character->Destroy(true);
  Frames(4);
  Draw();
  EXPECT_GT(red(), 40) << "red chips where the red ball was";
  Frames(90);
  Draw();
  EXPECT_LT(red(), 5) << "the chips have faded";
}

}  // namespace
