// The store's skins drawn for real: the player's ball in the menu, white in a fresh install,
// turns red where it is drawn once the red skin is bought, and every skin paints a distinct ball.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "DrawnGame.h"
#include "application/Controller.h"
#include "application/Counter.h"
#include "application/entities/Character.h"
#include "application/scene/GameScene.h"
#include "application/screens/Store.h"
#include "application/ui/store/Element.h"
#include "engine/app/Runner.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/gl/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
namespace {

using Corvel::Application::Controller;
using Corvel::Application::Screens::Store;

constexpr int kWidth = 270, kHeight = 480;

class SkinRenderTest : public DrawnGame {
 protected:
  void SetUp() override {
    OpenGame(kWidth, kHeight);
    ASSERT_FALSE(HasFatalFailure());
    Frames(90);  // the menu, settled
  }
  // Whole frames as a window runs them, so what is seen is kept up to date for the drawing.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60.0);
  }
  // The mean colour of a small square around the middle of the player's ball on screen.
  glm::vec3 BallColor() {
    renderer->Render(scene, {kWidth, kHeight});
    glm::ivec2 size{0};
    const std::vector<uint8_t> px = renderer->ReadPixels(size);
    const auto* camera = c->cameras.main->gameObject()->GetComponent<Engine::Camera>();
    const glm::vec3 at =
        camera->WorldToScreenPoint(c->character->transform().position(), glm::vec2(size));
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
        const uint8_t* p = &px[(static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4];
        sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
        ++n;
      }
    return sum / static_cast<float>(n);
  }
};

TEST_F(SkinRenderTest, TheBallTurnsRedOnceTheRedSkinIsBought) {
  const glm::vec3 white = BallColor();
  EXPECT_GT(white.g, 0.5f) << "a light ball, only tinted by the world's light";

  c->counter->values.currency = 100;
  c->counter->Save();  // the store reads the coins from storage when it opens
  c->ChangeState(Controller::State::STORE, 0);
  Frames(6);
  c->screens.store->OnTabBall();
  Frames(6);
  for (auto* row : c->screens.store->GetElements())
    if (row->reference->Index == 1001) row->OnAction();
  ASSERT_EQ(c->counter->values.currency, 0);
  c->screens.store->OnBack();
  Frames(6);

  const glm::vec3 red = BallColor();
  EXPECT_GT(red.r - red.g, white.r - white.g + 0.3f)
      << "red: " << red.r << " " << red.g << " " << red.b;
  EXPECT_LT(red.g, white.g - 0.3f);
  EXPECT_GT(glm::length(red - white), 0.3f);
}

TEST_F(SkinRenderTest, EverySkinIsPaintedAndNoTwoLookAlike) {
  std::set<std::vector<uint8_t>> looks;
  for (const Store::Reference& r : c->screens.store->references) {
    const Engine::TexturePixels* body = Engine::TextureLibrary::Find(r.body);
    ASSERT_NE(body, nullptr) << r.name;
    ASSERT_NE(r.sprite, nullptr) << r.name;
    EXPECT_NE(Engine::TextureLibrary::Find(r.sprite->texture), nullptr) << r.name;
    EXPECT_TRUE(looks.insert(body->rgba).second) << r.name << " looks like another skin";
  }
  EXPECT_GE(looks.size(), 16u);
}

}  // namespace
