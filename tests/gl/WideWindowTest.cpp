// A window of another shape than the game's screen: the picture inside it is the very frame the
// screen's own window shows, and the bars beside it show more of the world, never the interface.
#include <cmath>

#include "engine/render/PostEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gl/RenderFixture.h"

namespace Engine::Gl::Testing {
namespace {

class WideWindowTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    RenderSettings& s = render->settings();
    s.fog = true;
    s.fogColor = {0.7f, 0.7f, 0.75f, 1.0f};
    s.fogStart = 20.0f;
    s.fogEnd = 120.0f;
    AddMesh("Road", Mesh::Box(), {0.0f, -0.5f, 125.0f}, {12.0f, 1.0f, 250.0f},
            {0.1f, 0.6f, 0.1f, 1});
    AddMesh("Ball", Mesh::Sphere(), {0.6f, 1.2f, 7.0f}, glm::vec3(1.5f), {1.0f, 0.1f, 0.1f, 1});
    // Wholly beyond the screen's left edge (3.25 units across at 10 ahead), inside a window
    // more than three times as wide.
    side = AddMesh("Side", Mesh::Sphere(), {-7.0f, 2.2f, 10.0f}, glm::vec3(2.0f),
                   {0.1f, 0.1f, 1.0f, 1});
    GameObject* label = scene.CreateObject("Label");
    label->transform().SetLocalPosition({0.6f, 2.4f, 7.0f});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "3rd";
    text->characterSize = 0.35f;
    text->screenHeight = 0.08f;
    text->color = {1, 1, 0, 1};

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    // A dimming cover over the whole screen, and on it a panel that has slid half off the
    // screen's left edge.
    cover = AddImage(canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.4f});
    AddImage(cover->gameObject(), {-0.3f, 0.4f}, {0.3f, 0.6f}, {1, 1, 1, 1});
    scene.Start();
    scene.Frame(1.0 / 60.0);
    renderer->SetKeepFrame(true);  // drawn off screen, so any window size can be read back
  }

  Image* AddImage(GameObject* parent, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    GameObject* o = scene.CreateObject("Image", parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->sizeDelta = {0.0f, 0.0f};
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
  }

  // The picture of a frame drawn for a window of `window` pixels.
  std::vector<uint8_t> Picture(glm::ivec2 window, glm::ivec2& picture) {
    renderer->Render(scene, window);
    return renderer->ReadPixels(picture);
  }

  static glm::vec3 At(const std::vector<uint8_t>& px, glm::ivec2 size, int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }

  MeshRenderer* side = nullptr;
  Image* cover = nullptr;
};

TEST_F(WideWindowTest, ThePictureIsTheScreensOwnFrameAndTheBarsShowMoreWorld) {
  glm::ivec2 own;
  const std::vector<uint8_t> reference = Picture({kWidth, kHeight}, own);
  ASSERT_EQ(own, glm::ivec2(kWidth, kHeight));
  ASSERT_FALSE(side->isVisible()) << "the side ball lies outside the game's own view";
  const glm::vec3 dimmedSky = glm::mix(glm::vec3(camera->backgroundColor), glm::vec3(0.0f), 0.4f);
  struct Case {
    glm::ivec2 window, origin;
    bool sideBallShows;
  };
  const Case cases[] = {
      {{300, 160}, {105, 0}, true},  // landscape: bars left and right
      {{181, 160}, {45, 0}, false},  // bars of 45 and 46 pixels
      {{90, 250}, {0, 45}, false},   // a taller phone: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
    glm::ivec2 picture;
    const std::vector<uint8_t> px = Picture(c.window, picture);
    ASSERT_EQ(picture, own);
    // Pixel for pixel the screen's own frame: the same world, labels and interface.
    int differing = 0;
    for (size_t i = 0; i < px.size(); ++i) differing += std::abs(px[i] - reference[i]) > 1 ? 1 : 0;
    EXPECT_EQ(differing, 0);

    glm::ivec2 size;
    const std::vector<uint8_t> whole = renderer->ReadWindow(size);
    ASSERT_EQ(size, c.window);
    // The bars: the cover dims them too, the road goes on under the picture's sides, the panel
    // that slid off the screen stays off, and a ball beside the screen shows in a wide one.
    int blue = 0, white = 0, sky = 0, bar = 0;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const bool inPicture =
            x >= c.origin.x && x < c.origin.x + own.x && y >= c.origin.y && y < c.origin.y + own.y;
        if (inPicture) continue;
        ++bar;
        const glm::vec3 p = At(whole, size, x, y);
        blue += p.r < 0.12f && p.g < 0.12f && p.b > 0.25f ? 1 : 0;
        white += p.r > 0.5f && p.g > 0.5f && p.b > 0.5f ? 1 : 0;
        sky += Near(p, dimmedSky) ? 1 : 0;
      }
    EXPECT_GT(bar, 0);
    EXPECT_EQ(white, 0) << "the interface stays on the game's screen";
    EXPECT_GT(sky, bar / 10) << "the dimmed sky";
    if (c.sideBallShows) {
      EXPECT_GT(blue, 40) << "the ball beside the screen";
    }
    // The road's near edge runs on past the picture's bottom corners, dimmed.
    if (c.origin.x > 0) {
      const glm::vec3 road = At(whole, size, c.origin.x - 1, 1);
      EXPECT_GT(road.g, road.r + 0.1f);
    }
    if (c.origin.y > 0) {
      const glm::vec3 road = At(whole, size, size.x / 2, c.origin.y - 2);
      EXPECT_GT(road.g, road.r + 0.1f);
    }
  }
}

// Without the cover the bars show the sky itself, and a post effect (drawn over the whole window)
// greys them with the picture.
TEST_F(WideWindowTest, BarsShowTheSkyAndTakeThePostEffect) {
  cover->color.a = 0.0f;
  const glm::vec3 sky(camera->backgroundColor);
  const glm::vec3 grey(glm::dot(sky, glm::vec3(0.299f, 0.587f, 0.114f)));
  for (const bool greyed : {false, true}) {
    SCOPED_TRACE(greyed);
    if (greyed) {
      auto* effect = camera->gameObject()->AddComponent<PostEffect>();
      effect->material = Material(FrameRenderer::kGrayscaleShader);
      effect->material.SetFloat("intensity", 1.0f);
    }
    glm::ivec2 picture, size;
    Picture({300, 160}, picture);
    const std::vector<uint8_t> whole = renderer->ReadWindow(size);
    for (const glm::ivec2 p : {glm::ivec2(2, size.y - 2), glm::ivec2(size.x - 3, size.y - 2)})
      EXPECT_TRUE(Near(At(whole, size, p.x, p.y), greyed ? grey : sky, 4.0f / 255.0f)) << p.x;
  }
}

// A world drawn at a lower resolution and scaled up covers the whole window too: the ball beside
// the screen shows in the bar and the sky in its corners.
TEST_F(WideWindowTest, AWorldScaledUpFillsTheBarsToo) {
  cover->color.a = 0.0f;
  render->settings().worldPixels = 12000.0f;
  glm::ivec2 picture, size;
  Picture({300, 160}, picture);
  ASSERT_LT(renderer->lastWorldSize().x * renderer->lastWorldSize().y, 300 * 160);
  const std::vector<uint8_t> whole = renderer->ReadWindow(size);
  ASSERT_EQ(size, glm::ivec2(300, 160));
  int blue = 0;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < 105; ++x) {
      const glm::vec3 p = At(whole, size, x, y);
      blue += p.r < 0.2f && p.g < 0.2f && p.b > 0.4f ? 1 : 0;
    }
  EXPECT_GT(blue, 40) << "the ball beside the screen";
  EXPECT_TRUE(Near(At(whole, size, 2, size.y - 2), glm::vec3(camera->backgroundColor)));
  EXPECT_TRUE(Near(At(whole, size, size.x - 3, size.y - 2), glm::vec3(camera->backgroundColor)));
}

}  // namespace
}  // namespace Engine::Gl::Testing
