// Which UI element the pointer hits: topmost wins, groups and inactive objects are skipped.
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using uitest::UiFixture;

// Overlapping images in canvas coordinates: on both axes the panel covers 100 to 500, the button
// 200 to 300 and the overlay 250 to 450, all above a full-screen background. At (260, 260) the
// four overlap, so hiding one reveals the next.
class HitTestTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    background = AddImage("Background", {0, 0}, {750, 1334});
    panel = AddImage("Panel", {100, 100}, {400, 400});
    button = AddImage("Button", {200, 200}, {100, 100}, panel);
    overlay = AddImage("Overlay", {250, 250}, {200, 200});
    scene.Start();
  }
  Engine::GameObject* background = nullptr;
  Engine::GameObject* panel = nullptr;
  Engine::GameObject* button = nullptr;
  Engine::GameObject* overlay = nullptr;
};

// The walk visits background, panel, button, overlay; of the elements under a point, the one
// visited last wins.
TEST_F(HitTestTest, TopmostIsTheLastInTheDepthFirstWalk) {
  struct Case {
    glm::vec2 point;
    Engine::GameObject* expected;
  };
  const Case cases[] = {
      {{10, 10}, background}, {{150, 150}, panel},
      {{210, 210}, button},   // a child is drawn over its parent
      {{260, 260}, overlay},  // a later sibling of the panel is over its children
      {{250, 250}, overlay},  // the overlay's edge counts as inside
  };
  for (const Case& c : cases)
    EXPECT_EQ(events->Hit(c.point), c.expected) << c.point.x << "," << c.point.y;
  // Beyond the right edge of the 750-unit canvas, where not even the background reaches.
  EXPECT_EQ(events->Hit({800, 10}), nullptr);

  // The full list runs from topmost to bottommost, the reverse of the walk.
  const auto all = events->RaycastAll({260, 260});
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].object, overlay);
  EXPECT_EQ(all[1].object, button);
  EXPECT_EQ(all[2].object, panel);
  EXPECT_EQ(all[3].object, background);
  EXPECT_EQ(all[0].canvas, canvas);
}

// The steps build on each other: the overlay stays hidden to the end, and each change uncovers
// what lies below the last hit.
TEST_F(HitTestTest, InactiveObjectsAndNonTargetsAreIgnored) {
  overlay->SetActive(false);
  EXPECT_EQ(events->Hit({260, 260}), button);
  panel->SetActive(false);  // takes its child along
  EXPECT_EQ(events->Hit({260, 260}), background);
  panel->SetActive(true);
  button->GetComponent<Engine::Image>()->raycastTarget = false;
  EXPECT_EQ(events->Hit({260, 260}), panel);
  panel->GetComponent<Engine::Image>()->SetEnabled(false);
  EXPECT_EQ(events->Hit({260, 260}), background);
  // A text label is drawn on top but lets the pointer through.
  Engine::GameObject* label = AddImage("Label", {0, 0}, {750, 1334});
  label->GetComponent<Engine::Image>()->SetEnabled(false);
  label->AddComponent<Engine::Text>();
  EXPECT_EQ(events->Hit({260, 260}), background);
}

TEST_F(HitTestTest, CanvasGroupsBlockTheirSubtree) {
  struct Case {
    const char* name;
    bool blocksRaycasts, interactable, enabled;
    bool blocked;
  };
  const Case cases[] = {
      {"open", true, true, true, false},
      {"not blocking raycasts", false, true, true, true},
      {"not interactable", true, false, true, true},
      {"disabled group", false, false, false, false},
  };
  auto* group = panel->AddComponent<Engine::CanvasGroup>();
  overlay->SetActive(false);
  for (const Case& c : cases) {
    group->blocksRaycasts = c.blocksRaycasts;
    group->interactable = c.interactable;
    group->SetEnabled(c.enabled);
    // A blocking group takes out the panel as well as the button, so the hit falls through to the
    // background. A disabled group has no effect even with both flags false.
    EXPECT_EQ(events->Hit({210, 210}), c.blocked ? background : button) << c.name;
  }
}

TEST_F(HitTestTest, HigherSortingOrderCanvasIsHitFirst) {
  Engine::GameObject* top = scene.CreateObject("Popups");
  auto* topCanvas = top->AddComponent<Engine::Canvas>();
  Engine::GameObject* dialog = AddImage("Dialog", {0, 0}, {300, 300}, top);
  EXPECT_EQ(events->Hit({10, 10}), dialog) << "equal orders: the later canvas is on top";
  // Sorting order outranks creation order: -1 puts the later canvas below the first, and lowering
  // the first to -2 brings the dialog back on top.
  topCanvas->sortingOrder = -1;
  EXPECT_EQ(events->Hit({10, 10}), background);
  canvas->sortingOrder = -2;
  EXPECT_EQ(events->Hit({10, 10}), dialog);
  top->SetActive(false);
  EXPECT_EQ(events->Hit({10, 10}), background);
}

TEST_F(HitTestTest, ScreenCenterFindsAButtonAtAnyWindowSize) {
  // A new window size counts at once, with no frame played in between. The scale factors are 1,
  // 960 / 1334 and 1; the last window only makes the canvas wider.
  for (glm::ivec2 size : {glm::ivec2(750, 1334), glm::ivec2(540, 960), glm::ivec2(1200, 1334)}) {
    scene.screenWidth = size.x;
    scene.screenHeight = size.y;
    const auto centre = Engine::EventSystem::ScreenCenter(button);
    ASSERT_TRUE(centre.has_value());
    const float s = canvas->scaleFactor();
    EXPECT_NEAR(centre->x, 250.0f * s, 1e-3);
    EXPECT_NEAR(centre->y, 250.0f * s, 1e-3);
    // The button's centre (250, 250) is also the overlay's corner, and edges count as inside, so
    // the overlay could take the hit.
    overlay->SetActive(false);
    EXPECT_EQ(events->Hit(*centre), button);
    overlay->SetActive(true);
  }
  Engine::GameObject* loose = scene.CreateObject("Loose");
  // An object outside a canvas has no place on the screen, and neither has a null pointer: the
  // optional comes back empty.
  EXPECT_FALSE(Engine::EventSystem::ScreenCenter(loose).has_value());
  EXPECT_FALSE(Engine::EventSystem::ScreenCenter(nullptr).has_value());
}

}  // namespace
