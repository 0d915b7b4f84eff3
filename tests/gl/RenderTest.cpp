// Real frames through the offscreen driver, checked pixel by pixel.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/app/FrameBlend.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gl/RenderFixture.h"

namespace Engine::Gl::Testing {
namespace {

class GreyEffect : public PostEffect {
 public:
  bool Active() const override { return active; }
  bool active = true;
};

using RenderTest = RenderFixture;

glm::vec3 Grey(const glm::vec3& c, float intensity) {
  return glm::mix(c, glm::vec3(glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f))), intensity);
}

TEST_F(RenderTest, EmptyWorldShowsTheCameraBackground) {
  Draw();
  ASSERT_EQ(size, glm::ivec2(kWidth, kHeight));
  for (glm::ivec2 p :
       {glm::ivec2(0, 0), glm::ivec2(kWidth / 2, kHeight / 2), glm::ivec2(kWidth - 1, kHeight - 1)})
    EXPECT_TRUE(Near(Pixel(p.x, p.y), glm::vec3(camera->backgroundColor))) << p.x << "," << p.y;
}

// A long road from the camera to beyond the fog's end: the far road reaches the fog colour, the
// road under the camera keeps its own, and the sky stays the camera's colour, not the fog's.
TEST_F(RenderTest, FarRoadFadesIntoTheFogColour) {
  RenderSettings& s = render->settings();
  s.fog = true;
  s.fogColor = {0.9f, 0.5f, 0.3f, 1.0f};
  s.fogStart = 20.0f;
  s.fogEnd = 80.0f;
  AddMesh("Road", Mesh::Box(), {0.0f, -0.5f, 125.0f}, {40.0f, 1.0f, 250.0f}, {0.1f, 0.6f, 0.1f, 1});
  Draw();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2 - 2), glm::vec3(s.fogColor)));
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 3), glm::vec3(camera->backgroundColor)));
  const glm::vec3 near = Pixel(kWidth / 2, 2);
  EXPECT_GT(near.g, near.r + 0.2f) << "the near road is still green";
}

TEST_F(RenderTest, SphereIsDrawnLitInItsMaterialColour) {
  AddMesh("Ball", Mesh::Sphere(), {0.0f, 2.2f, 5.0f}, glm::vec3(2.0f), {1.0f, 0.1f, 0.1f, 1});
  Draw();
  const glm::vec3 centre = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_GT(centre.r, centre.g + 0.2f);
  EXPECT_TRUE(Near(Pixel(2, 2), glm::vec3(camera->backgroundColor)));
  // Lit from above: the upper half of the ball is brighter than the lower.
  EXPECT_GT(Pixel(kWidth / 2, kHeight / 2 + 8).r, Pixel(kWidth / 2, kHeight / 2 - 8).r);
}

// The horizontal centre of the red pixels, or -1 when there are none.
float RedCentre(const RenderFixture& f, int width, int height) {
  float sum = 0.0f, count = 0.0f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const glm::vec3 c = f.Pixel(x, y);
      if (c.r > 0.3f && c.r > c.g + 0.2f) sum += static_cast<float>(x), count += 1.0f;
    }
  return count > 0.0f ? sum / count : -1.0f;
}

TEST_F(RenderTest, BendMovesTheFarWorldAndLeavesTheNearAlone) {
  struct Case {
    float bendX;
    float z;
    float minShift, maxShift;  // pixels the red ball's centre moves right
  };
  const Case cases[] = {
      {0.0f, 40.0f, -0.5f, 0.5f},
      {1.0f, 40.0f, 3.0f, 40.0f},
      {-1.0f, 40.0f, -40.0f, -3.0f},
      {1.0f, 4.0f, -0.8f, 0.8f},  // d^2 is small next to the camera
  };
  MeshRenderer* ball = AddMesh("Ball", Mesh::Sphere(), {0, 2.2f, 0}, glm::vec3(1.5f), {1, 0, 0, 1});
  for (const Case& c : cases) {
    ball->transform().SetLocalPosition({0.0f, 2.2f, c.z});
    ball->transform().SetLocalScale(glm::vec3(c.z * 0.06f));
    render->settings().SetGlobalFloat("_Curvature_x", 0.0f);
    Draw();
    const float straight = RedCentre(*this, kWidth, kHeight);
    render->settings().SetGlobalFloat("_Curvature_x", c.bendX);
    Draw();
    const float bent = RedCentre(*this, kWidth, kHeight);
    ASSERT_GE(straight, 0.0f);
    ASSERT_GE(bent, 0.0f) << "bend " << c.bendX << " at z " << c.z;
    EXPECT_GE(bent - straight, c.minShift) << "bend " << c.bendX << " at z " << c.z;
    EXPECT_LE(bent - straight, c.maxShift) << "bend " << c.bendX << " at z " << c.z;
  }
}

// Two walls filling the view, the far one made first: the near one is drawn first, so the far
// one's pixels fail the depth test and every pixel is written once.
TEST_F(RenderTest, OpaqueMeshesGoNearToFarSoHiddenPixelsAreNotDrawn) {
  AddMesh("Far", Mesh::Quad(), {0.0f, 2.2f, 40.0f}, {200.0f, 200.0f, 1.0f}, {0.1f, 0.1f, 0.9f, 1});
  AddMesh("Near", Mesh::Quad(), {0.0f, 2.2f, 5.0f}, {50.0f, 50.0f, 1.0f}, {0.9f, 0.1f, 0.1f, 1});
  renderer->SetCountFragments(true);
  Draw();
  EXPECT_FALSE(renderer->offscreen()) << "no effect: straight into the window";
  EXPECT_NEAR(renderer->lastOverdraw(), 1.0, 0.02);
  const glm::vec3 centre = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, centre.b + 0.3f) << "the near wall shows";
}

// A chase camera passing through an obstacle: a solid the eye is inside (or so near that the
// near plane cuts it) is left out, so the view shows what lies beyond instead of one colour of
// inner faces, and one the eye comes near (within the camera's solidFade) is faded; a solid
// further ahead, and a hollow mesh whose box holds the eye, are drawn as always.
struct EnclosingCase {
  const char* name;
  MeshPtr (*make)();
  glm::vec3 position, scale;
  float low, high;  // the share of the red mesh's colour in the centre of the view
};

// Two walls either side of the eye, in one mesh.
MeshPtr TwoWalls() {
  MeshPtr m = Mesh::Box();
  const MeshPtr other = Mesh::Box();
  const auto base = static_cast<uint32_t>(m->positions.size());
  for (glm::vec3& p : m->positions) p.x -= 1.5f;
  for (glm::vec3 p : other->positions) m->positions.push_back({p.x + 1.5f, p.y, p.z});
  for (uint32_t i : other->indices) m->indices.push_back(base + i);
  m->MarkChanged();
  return m;
}

class EnclosingSolidTest : public RenderFixture,
                           public ::testing::WithParamInterface<EnclosingCase> {};

TEST_P(EnclosingSolidTest, ASolidNearTheEyeFadesAndOneAroundItIsLeftOut) {
  const EnclosingCase& c = GetParam();
  camera->solidFade = 1.0f;
  AddMesh("Beyond", Mesh::Quad(), {0.0f, 2.2f, 40.0f}, {200.0f, 200.0f, 1.0f},
          {0.1f, 0.9f, 0.1f, 1});
  AddMesh("Solid", c.make(), c.position, c.scale, {0.9f, 0.1f, 0.1f, 1});
  Draw();
  // The share of red against the green beyond, from their channels' difference.
  const glm::vec3 centre = Pixel(kWidth / 2, kHeight / 2);
  const float redness = centre.r / (centre.r + centre.g);
  EXPECT_TRUE(redness >= c.low && redness <= c.high) << redness;
  if (c.make == TwoWalls) {
    const glm::vec3 side = Pixel(1, kHeight / 2);
    EXPECT_GT(side.r, side.g) << "the hollow mesh's walls are drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnclosingSolidTest,
                         ::testing::Values(EnclosingCase{"PillarRoundTheEye",
                                                         [] { return Mesh::Box(); },
                                                         {0.2f, 1.75f, 0.3f},
                                                         {1, 3.5f, 1},
                                                         0.0f,
                                                         0.1f},
                                           EnclosingCase{"PillarCutByTheNearPlane",
                                                         [] { return Mesh::Box(); },
                                                         {0, 1.75f, 0.6f},
                                                         {1, 3.5f, 1},
                                                         0.0f,
                                                         0.1f},
                                           EnclosingCase{"PillarFading",
                                                         [] { return Mesh::Box(); },
                                                         {0, 1.75f, 1.4f},
                                                         {1, 3.5f, 1},
                                                         0.25f,
                                                         0.85f},
                                           EnclosingCase{"PillarTwoMetresAhead",
                                                         [] { return Mesh::Box(); },
                                                         {0, 1.75f, 2.5f},
                                                         {1, 3.5f, 1},
                                                         0.9f,
                                                         1.0f},
                                           EnclosingCase{"BallRoundTheEye",
                                                         [] { return Mesh::Sphere(20); },
                                                         {0, 2.2f, 0.1f},
                                                         glm::vec3(1.5f),
                                                         0.0f,
                                                         0.1f},
                                           EnclosingCase{"HollowRoundTheEye",
                                                         TwoWalls,
                                                         {0.0f, 2.2f, 2.0f},
                                                         {1.0f, 4.0f, 6.0f},
                                                         0.0f,
                                                         0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mesh wearing a texture with clear parts is blended, so its clear corners show what is behind.
TEST_F(RenderTest, ClearPartsOfATextureShowWhatIsBehind) {
  AddMesh("Back", Mesh::Box(), {0.0f, 2.2f, 40.0f}, {200.0f, 200.0f, 1.0f}, {0.1f, 0.9f, 0.1f, 1});
  MeshRenderer* disc =
      AddMesh("Disc", Mesh::Quad(), {0.0f, 2.2f, 5.0f}, {3.0f, 3.0f, 1.0f}, {0.9f, 0.1f, 0.1f, 1});
  disc->material.texture = "circle";
  disc->material.shader = "Unlit";
  Draw();
  const glm::vec3 centre = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, centre.g + 0.3f) << "the disc itself";
  const float half = 1.5f / (5.0f * std::tan(glm::radians(30.0f))) * kHeight / 2.0f;  // pixels
  const glm::vec3 corner = Pixel(kWidth / 2 + static_cast<int>(half * 0.9f),
                                 kHeight / 2 + static_cast<int>(half * 0.9f));
  EXPECT_GT(corner.g, corner.r + 0.3f) << "the clear corner shows the wall behind";
}

TEST_F(RenderTest, GrayscaleEffectBlendsTowardLuminance) {
  AddMesh("Ball", Mesh::Sphere(), {0.0f, 2.2f, 5.0f}, glm::vec3(2.0f), {1.0f, 0.1f, 0.1f, 1});
  auto* effect = camera->gameObject()->AddComponent<GreyEffect>();
  effect->material = Material(FrameRenderer::kGrayscaleShader);
  Draw();
  effect->active = false;
  Draw();
  const glm::vec3 colour = Pixel(kWidth / 2, kHeight / 2);
  struct Case {
    bool active;
    float intensity;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {true, 1.0f, Grey(colour, 1.0f)},
      {true, 0.5f, Grey(colour, 0.5f)},
      {true, 0.0f, colour},
      {false, 1.0f, colour},  // an inactive effect leaves the frame alone
  };
  for (const Case& c : cases) {
    effect->active = c.active;
    effect->material.SetFloat("intensity", c.intensity);
    Draw();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), c.expected, 4.0f / 255.0f))
        << "intensity " << c.intensity << " active " << c.active;
    const glm::vec3 bg(camera->backgroundColor);
    EXPECT_TRUE(Near(Pixel(1, 1), c.active ? Grey(bg, c.intensity) : bg, 4.0f / 255.0f));
    EXPECT_EQ(renderer->offscreen(), c.active) << "only a frame with an effect is drawn off screen";
  }
}

// A canvas over the whole screen with one red image; the canvas is 750 x 1334 units scaled to
// the 90 x 160 window.
class UiRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    group = canvasObject->AddComponent<CanvasGroup>();
    GameObject* o = scene.CreateObject("Bar", canvasObject);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    image = o->AddComponent<Image>();
    image->color = {1.0f, 0.0f, 0.0f, 1.0f};
  }
  bool Red(int x, int y) const {
    const glm::vec3 c = Pixel(x, y);
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
  }
  GameObject* canvasObject = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
};

TEST_F(UiRenderTest, ImageFillsShowOnlyTheirPart) {
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::ivec2 inside, outside;
  };
  const int w = kWidth, h = kHeight;
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, true, 0.5f, {w / 4, h / 2}, {3 * w / 4, h / 2}},
      {Image::FillMethod::Horizontal, 1, true, 0.5f, {3 * w / 4, h / 2}, {w / 4, h / 2}},
      {Image::FillMethod::Vertical, 0, true, 0.25f, {w / 2, h / 10}, {w / 2, h / 2}},
      // From the bottom, a quarter clockwise covers the lower left; counter-clockwise the lower
      // right.
      {Image::FillMethod::Radial360, 0, true, 0.25f, {w / 4, h / 4}, {3 * w / 4, h / 4}},
      {Image::FillMethod::Radial360, 0, false, 0.25f, {3 * w / 4, h / 4}, {w / 4, h / 4}},
      {Image::FillMethod::Radial360, 2, true, 0.5f, {3 * w / 4, h / 2}, {w / 4, h / 2}},
  };
  for (const Case& c : cases) {
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    Draw();
    EXPECT_TRUE(Red(c.inside.x, c.inside.y)) << static_cast<int>(c.method) << " " << c.origin;
    EXPECT_TRUE(Near(Pixel(c.outside.x, c.outside.y), glm::vec3(camera->backgroundColor)))
        << static_cast<int>(c.method) << " " << c.origin;
  }
}

TEST_F(UiRenderTest, CanvasGroupAlphaFadesTheSubtree) {
  const glm::vec3 bg(camera->backgroundColor);
  for (float alpha : {1.0f, 0.5f, 0.0f}) {
    group->alpha = alpha;
    Draw();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), glm::mix(bg, glm::vec3(1, 0, 0), alpha),
                     3.0f / 255.0f))
        << alpha;
  }
}

// Glyph pixels differ from the plate behind them; the row of text in both scripts has ink.
TEST_F(UiRenderTest, TextsDrawGlyphsInEveryScript) {
  if (renderer->fontCount() == 0) GTEST_SKIP() << "no system fonts installed";
  image->color = {0.0f, 0.0f, 0.0f, 1.0f};
  struct Case {
    const char* text;
  };
  for (const Case c : {Case{"RANK 1st"}, Case{"\xE7\xAC\xAC\xE4\xB8\x80\xE5\x90\x8D"}}) {
    GameObject* o = scene.CreateObject("Label", canvasObject);
    o->AddComponent<RectTransform>()->sizeDelta = {700.0f, 300.0f};
    auto* text = o->AddComponent<Text>();
    text->text = c.text;
    text->fontSize = 200;
    Draw();
    int ink = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ink += Pixel(x, y).r > 0.5f ? 1 : 0;
    EXPECT_GT(ink, 40) << c.text;
    o->SetActive(false);
  }
}

TEST_F(RenderTest, WorldTextFacesTheCamera) {
  if (renderer->fontCount() == 0) GTEST_SKIP() << "no system fonts installed";
  GameObject* label = scene.CreateObject("Label");
  label->transform().SetLocalPosition({0.0f, 2.2f, 6.0f});
  auto* text = label->AddComponent<TextMesh>();
  text->text = "2nd";
  text->characterSize = 2.0f;
  text->color = {1, 1, 0, 1};
  Draw();
  int yellow = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const glm::vec3 c = Pixel(x, y);
      yellow += c.r > 0.8f && c.g > 0.8f && c.b < 0.3f ? 1 : 0;
    }
  EXPECT_GT(yellow, 20);
}

// A label sized as a share of the view keeps that height on screen at any distance ahead.
TEST_F(RenderTest, WorldTextOfAFixedScreenShareKeepsItsHeightAtAnyDistance) {
  if (renderer->fontCount() == 0) GTEST_SKIP() << "no system fonts installed";
  GameObject* label = scene.CreateObject("Label");
  auto* text = label->AddComponent<TextMesh>();
  text->text = "2nd";
  text->characterSize = 0.35f;  // only the estimate for culling
  text->screenHeight = 0.15f;
  text->color = {1, 1, 0, 1};
  for (float ahead : {8.0f, 40.0f}) {
    SCOPED_TRACE(ahead);
    label->transform().SetLocalPosition({0.0f, 2.2f, ahead});
    Draw();
    int top = -1, bottom = kHeight;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const glm::vec3 c = Pixel(x, y);
        if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) {
          top = std::max(top, y);
          bottom = std::min(bottom, y);
        }
      }
    ASSERT_GE(top, bottom) << "the label is drawn";
    // The line is 15% of the view (24 pixels); its glyphs take most of it.
    EXPECT_GT(top - bottom + 1, 8);
    EXPECT_LT(top - bottom + 1, 30);
  }
}

// Rank labels never cover each other: of two that would overlap on screen the nearer is drawn,
// two apart are both drawn, and a label made unseen takes no room.
TEST_F(RenderTest, LabelsOfAFixedScreenShareDoNotCoverEachOther) {
  if (renderer->fontCount() == 0) GTEST_SKIP() << "no system fonts installed";
  auto addLabel = [&](glm::vec3 at, glm::vec4 color) {
    GameObject* o = scene.CreateObject("Label");
    o->transform().SetLocalPosition(at);
    auto* t = o->AddComponent<TextMesh>();
    t->text = "12th";
    t->characterSize = 0.35f;
    t->screenHeight = 0.1f;
    t->color = color;
    return t;
  };
  const glm::vec4 yellow{1, 1, 0, 1}, magenta{1, 0, 1, 1};
  auto count = [&](glm::vec4 colour) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        n += glm::length(Pixel(x, y) - glm::vec3(colour)) < 0.3f ? 1 : 0;
    return n;
  };
  TextMesh* near = addLabel({0.0f, 2.3f, 10.0f}, yellow);
  TextMesh* far = addLabel({0.1f, 2.4f, 14.0f}, magenta);  // right behind the near one on screen
  Draw();
  EXPECT_GT(count(yellow), 20);
  EXPECT_EQ(count(magenta), 0) << "the farther label is left out";

  near->color.a = 0.0f;  // the game hides a label: the one behind it shows
  Draw();
  EXPECT_EQ(count(yellow), 0);
  EXPECT_GT(count(magenta), 20);

  near->color.a = 1.0f;
  far->transform().SetLocalPosition({0.0f, 5.5f, 14.0f});  // well above it on screen
  Draw();
  EXPECT_GT(count(yellow), 20);
  EXPECT_GT(count(magenta), 20);
}

// Slides its object sideways every game frame.
class Slide : public Behaviour {
 public:
  void Tick() override {
    Transform& t = gameObject()->transform();
    t.SetLocalPosition(t.localPosition() + glm::vec3(0.4f, 0.0f, 0.0f));
  }
};

// A drawn frame between two game frames, through the whole renderer: the moving ball (a mesh)
// and a spark (a particle) each show up part of the way between where the two frames left them,
// while a still object stays put.
TEST_F(RenderTest, AFrameBetweenTwoGameFramesDrawsWhatMovesPartOfTheWay) {
  Random::Seed(4);
  MeshRenderer* ball =
      AddMesh("Ball", Mesh::Sphere(), {-1.5f, 2.2f, 8.0f}, glm::vec3(1.0f), {1, 0, 0, 1});
  ball->gameObject()->AddComponent<Slide>();
  GameObject* sparks = scene.CreateObject("Sparks");
  sparks->transform().SetLocalPosition({0.0f, 1.0f, 8.0f});
  auto* spark = sparks->AddComponent<ParticleSystem>(1);
  spark->burstCount = 1;
  spark->lifetime = 10.0f;
  spark->size = 0.8f;
  spark->speed = 30.0f;
  spark->color = {0, 1, 0, 1};
  AddMesh("Still", Mesh::Box(), {1.5f, 4.0f, 8.0f}, glm::vec3(0.8f), {0, 0, 1, 1});
  scene.Start();
  spark->Play();
  for (int i = 0; i < 3; ++i) scene.Frame(1.0 / 60.0);
  FrameBlend blend;
  blend.Remember(scene);
  scene.Frame(1.0 / 60.0);
  // Where the pixels of one colour lie on average, and how many there are.
  auto centre = [&](const glm::vec3& colour, int& count) {
    glm::vec2 sum{0.0f};
    count = 0;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const glm::vec3 c = Pixel(x, y);
        if (glm::dot(c, colour) > 0.35f && glm::dot(c, glm::vec3(1.0f) - colour) < 0.25f) {
          sum += glm::vec2(x, y);
          ++count;
        }
      }
    return count ? sum / static_cast<float>(count) : sum;
  };
  struct Seen {
    glm::vec2 ball, spark, still;
  };
  auto drawnAt = [&](double alpha) {
    blend.Show(scene, alpha);
    renderer->Render(scene, {kWidth, kHeight}, &blend);
    pixels = renderer->ReadPixels(size);
    Seen s;
    int n = 0;
    s.ball = centre({1, 0, 0}, n);
    EXPECT_GT(n, 20) << "the ball shows at " << alpha;
    s.spark = centre({0, 1, 0}, n);
    EXPECT_GT(n, 4) << "the spark shows at " << alpha;
    s.still = centre({0, 0, 1}, n);
    EXPECT_GT(n, 4) << "the still box shows at " << alpha;
    return s;
  };
  const Seen before = drawnAt(0.0), half = drawnAt(0.5), after = drawnAt(1.0);
  auto partOfTheWay = [](glm::vec2 a, glm::vec2 m, glm::vec2 b, const char* what) {
    EXPECT_GT(glm::distance(a, b), 3.0f) << what << " moves a few pixels in a frame";
    const float t = glm::dot(m - a, b - a) / glm::dot(b - a, b - a);
    EXPECT_GT(t, 0.3f) << what;
    EXPECT_LT(t, 0.7f) << what;
  };
  partOfTheWay(before.ball, half.ball, after.ball, "the ball");
  partOfTheWay(before.spark, half.spark, after.spark, "the spark");
  EXPECT_LT(glm::distance(before.still, after.still), 0.01f) << "the still box stays";
}

TEST(WorldSizeTest, AFrameOverTheBudgetDrawsItsWorldAtTheLargestSizeOfItsShapeWithin) {
  struct Case {
    glm::ivec2 frame;
    float budget;
    glm::ivec2 world;
  };
  const Case cases[] = {
      {{540, 960}, 600000.0f, {540, 960}},     // within the budget: the frame's own size
      {{1080, 1920}, 600000.0f, {580, 1032}},  // the shape kept, within the budget
      {{1920, 1080}, 600000.0f, {1032, 580}}, {{1080, 1920}, 0.0f, {1080, 1920}},  // no limit
      {{1080, 1920}, 1.0f, {1, 1}},  // never less than a pixel
      {{4000, 1}, 100.0f, {100, 1}},
  };
  for (const Case& c : cases) {
    const glm::ivec2 world = FrameRenderer::WorldSize(c.frame, c.budget);
    EXPECT_EQ(world, c.world) << c.frame.x << "x" << c.frame.y << " within " << c.budget;
    if (c.budget > 0.0f) {
      EXPECT_LE(static_cast<double>(world.x) * world.y, std::max(c.budget, 1.0f));
    }
  }
}

// A world drawn at a quarter of the frame's pixels and scaled up: the world is where it was, a
// label behind a nearer box stays hidden (the depths come along), and a label in the open is
// drawn at the frame's own resolution, pixel for pixel as without the scaling, kept or not.
TEST_F(RenderTest, AWorldDrawnSmallerIsScaledUpWithItsDepthsAndItsTextsStaySharp) {
  if (renderer->fontCount() == 0) GTEST_SKIP() << "no system fonts installed";
  AddMesh("Wall", Mesh::Box(), {0.0f, 2.2f, 40.0f}, {200.0f, 200.0f, 1.0f}, {0.1f, 0.5f, 0.1f, 1});
  AddMesh("Block", Mesh::Box(), {-2.0f, 2.2f, 5.0f}, {4.0f, 20.0f, 1.0f}, {0.9f, 0.1f, 0.1f, 1});
  auto addLabel = [&](glm::vec3 at) {
    GameObject* o = scene.CreateObject("Label");
    o->transform().SetLocalPosition(at);
    auto* t = o->AddComponent<TextMesh>();
    t->text = "2nd";
    t->characterSize = 1.2f;
    t->color = {1, 1, 0, 1};
  };
  addLabel({-1.6f, 2.2f, 8.0f});  // behind the block
  addLabel({1.6f, 2.2f, 8.0f});   // in front of the wall
  auto yellow = [&](int from, int to) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = from; x < to; ++x) {
        const glm::vec3 c = Pixel(x, y);
        n += c.r > 0.8f && c.g > 0.8f && c.b < 0.3f ? 1 : 0;
      }
    return n;
  };
  render->settings().worldPixels = 0.0f;
  Draw();
  ASSERT_EQ(renderer->lastWorldSize(), glm::ivec2(kWidth, kHeight));
  const std::vector<uint8_t> full = pixels;
  ASSERT_GT(yellow(kWidth / 2, kWidth), 20) << "the open label is drawn";

  render->settings().worldPixels = kWidth * kHeight / 4.0f;
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "straight into the window");
    renderer->SetKeepFrame(keep);
    Draw();
    EXPECT_EQ(renderer->lastWorldSize(), glm::ivec2(kWidth / 2, kHeight / 2));
    EXPECT_TRUE(Near(Pixel(kWidth / 4, 10), {0.9f, 0.1f, 0.1f}, 0.35f)) << "the block";
    EXPECT_EQ(yellow(0, kWidth / 2), 0) << "the label behind the block stays hidden";
    // The open label's pixels, with the flat wall round them, are those of the full frame.
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = kWidth / 2 + 8; x < kWidth; ++x)
        for (int k = 0; k < 3; ++k) {
          const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4 + k;
          differ += std::abs(int(pixels[i]) - int(full[i])) > 3 ? 1 : 0;
        }
    EXPECT_EQ(differ, 0) << "the label is drawn at the frame's resolution";
    EXPECT_GT(yellow(kWidth / 2, kWidth), 20);
  }
  renderer->SetKeepFrame(false);
}

}  // namespace
}  // namespace Engine::Gl::Testing
