// Canvas scaling and RectTransform layout in canvas coordinates.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::Canvas;
using Engine::GameObject;
using Engine::Rect;
using Engine::RectTransform;

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
  EXPECT_NEAR(r.size.x, size.x, 1e-3) << what;
  EXPECT_NEAR(r.size.y, size.y, 1e-3) << what;
}

TEST(CanvasScaleTest, MatchesTheSmallerFactorSoTheReferenceFitsWhole) {
  struct Case {
    glm::vec2 screen;
    float scale;
  };
  // The factor is the smaller of width / 750 and height / 1334. For 540x960 that is min(0.72,
  // 0.7196), for 1125x2436 min(1.5, 1.826). An empty screen gives 1, since a factor of 0 could not
  // be divided by.
  const Case cases[] = {
      {{750, 1334}, 1.0f},
      {{540, 960}, 960.0f / 1334.0f},  // slightly taller than the reference: height decides
      {{1080, 1920}, 1920.0f / 1334.0f},
      {{1125, 2436}, 1125.0f / 750.0f},   // a tall phone: width decides
      {{1920, 1080}, 1080.0f / 1334.0f},  // landscape window
      {{0, 0}, 1.0f},                     // degenerate
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor(c.screen, {750, 1334}), c.scale)
        << c.screen.x << "x" << c.screen.y;
}

TEST(CanvasScaleTest, CanvasCoversTheScreenAndConvertsBothWays) {
  Engine::Scene scene;
  scene.screenWidth = 1125;
  scene.screenHeight = 2436;
  auto* canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  // With factor 1.5 the canvas measures 1125 / 1.5 by 2436 / 1.5 units; the point (300, 1200)
  // converts the same way to (200, 800).
  EXPECT_NEAR(canvas->size().x, 750.0f, 1e-3);
  EXPECT_NEAR(canvas->size().y, 1624.0f, 1e-3);  // taller than the reference
  const glm::vec2 c = canvas->ScreenToCanvas({300, 1200});
  EXPECT_EQ(c, glm::vec2(200, 800));
  EXPECT_EQ(canvas->CanvasToScreen(c), glm::vec2(300, 1200));
}

class LayoutTest : public ::testing::Test {
 protected:
  // A screen the size of the reference gives factor 1, so canvas units and pixels agree in the
  // layout tests.
  void SetUp() override {
    scene.screenWidth = 750;
    scene.screenHeight = 1334;
    root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
  }
  RectTransform* Make(GameObject* parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                      glm::vec2 pos, glm::vec2 sizeDelta) {
    GameObject* o = scene.CreateObject("Element", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->sizeDelta = sizeDelta;
    // Goes through a setter, unlike the fields above, because the anchored position is kept as the
    // transform's local x and y.
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  Engine::Scene scene;
  GameObject* root = nullptr;
};

TEST_F(LayoutTest, AnchorsAndPivotsPlaceChildrenOfTheCanvas) {
  struct Case {
    const char* name;
    glm::vec2 aMin, aMax, pivot, pos, sizeDelta;
    glm::vec2 min, size;
  };
  // Size is the parent's size times the anchor span, plus sizeDelta; with coinciding anchors the
  // pivot lies at the anchor plus pos. The top right inset has its pivot at (710, 1294), and
  // taking off its size of 100 gives (610, 1194). The stretched row is 750 - 80 = 670 wide.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {325, 642}, {100, 50}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
      {"top right inset", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {100, 100}, {610, 1194}, {100, 100}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-80, -80},
       {40, 40},
       {670, 1254}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 1234}, {750, 100}},
      {"offset pivot", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {375, 617}, {100, 50}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = Make(root, c.aMin, c.aMax, c.pivot, c.pos, c.sizeDelta);
    ExpectRect(rt->WorldRect(), c.min, c.size, c.name);
    // The local rect has its origin at the pivot: the centred 100x50 element starts at (-50, -25).
    ExpectRect(rt->rect(), -c.pivot * c.size, c.size, c.name);
  }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsPositionAndScale) {
  RectTransform* panel = Make(root, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0}, {200, 200});
  RectTransform* icon = Make(panel->gameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
  ExpectRect(panel->WorldRect(), {375, 567}, {200, 200}, "panel");
  ExpectRect(icon->WorldRect(), {385, 577}, {20, 20}, "icon");

  // Scaling the panel by 2 around its pivot doubles the icon and its offset.
  panel->transform().SetLocalScale({2, 2, 1});
  // The pivot stays at (475, 667), so the left edge moves out to 475 - 200 = 275. The icon's
  // offset of 10 becomes 20, which puts it at 295.
  ExpectRect(panel->WorldRect(), {275, 467}, {400, 400}, "scaled panel");
  ExpectRect(icon->WorldRect(), {295, 487}, {40, 40}, "scaled icon");

  // Moving the transform moves the element: the anchored position is the local x, y.
  panel->transform().SetLocalPosition({0, 0, 5});
  EXPECT_EQ(panel->anchoredPosition(), glm::vec2(0, 0));
  ExpectRect(panel->WorldRect(), {175, 467}, {400, 400}, "moved panel");
  panel->SetAnchoredPosition({1, 2});
  // Only x and y are written; the z of 5 set above is kept.
  EXPECT_EQ(panel->transform().localPosition(), glm::vec3(1, 2, 5));
}

// A plain object offers its children the whole parent rect, shifted by its own position, so
// anchors below it still have something to refer to: the child's bottom left anchor is at (10, 0).
TEST_F(LayoutTest, ObjectsWithoutRectTransformStretchOverTheirParent) {
  GameObject* group = scene.CreateObject("Group", root);
  group->transform().SetLocalPosition({10, 0, 0});
  RectTransform* child = Make(group, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
  ExpectRect(child->WorldRect(), {10, 0}, {50, 50}, "child of a plain object");
}

TEST_F(LayoutTest, SetSizeAccountsForStretchedAnchors) {
  RectTransform* bar = Make(root, {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 0});
  // The anchors already span the canvas's 750 units, so sizeDelta.x becomes 700 - 750 = -50.
  // Vertically they coincide, so sizeDelta.y is the height itself.
  bar->SetSize({700, 30});
  EXPECT_EQ(bar->sizeDelta, glm::vec2(-50, 30));
  ExpectRect(bar->WorldRect(), {25, 0}, {700, 30}, "bar");
}

}  // namespace
