// Scroll views: drags move the content within the viewport, clamped or elastic, with momentum.
#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Engine::ScrollRect;
using uitest::UiFixture;

class ScrollRectTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A 300 x 400 view at (100, 100); content 1000 high hanging from the view's top edge.
    view = AddImage("Scroll", {100, 100}, {300, 400});
    Engine::GameObject* c = scene.CreateObject("Content", view);
    content = c->AddComponent<Engine::RectTransform>();
    // Both anchors sit on the view's top edge and span its width, so the content is 300 wide and
    // its y offset is 0 when the top shows. It grows as the content moves up, to 1000 - 400 = 600
    // at the bottom.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scene.Start();
  }
  float Y() const { return content->anchoredPosition().y; }
  // Drags from (200, 300) by dy, over `frames` frames.
  void DragBy(float dy, int frames = 1) {
    // The pointer stays down when this returns, so a test can go on with the same drag or end it
    // with ReleaseAt. Each step is measured from the press point: DragBy(300, 6) moves 50 units
    // per frame.
    Press({200, 300});
    Frame();
    for (int i = 1; i <= frames; ++i) {
      Drag({200, 300 + dy * static_cast<float>(i) / static_cast<float>(frames)});
      Frame();
    }
  }
  // dy counts from the press point at y = 300, not from the last drag. Passing the drag's own
  // total releases without a further move.
  void ReleaseAt(float dy) {
    Release({200, 300 + dy});
    Frame();
  }
  Engine::GameObject* view = nullptr;
  Engine::RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ClampedContentStaysInsideTheView) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // With inertia off, each position below comes from the drag alone.
  scroll->inertia = false;
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-5);  // showing the top
  DragBy(250);
  EXPECT_NEAR(Y(), 250.0f, 1e-3);
  Drag({200, 300 + 2000});
  Frame();
  EXPECT_NEAR(Y(), 600.0f, 1e-3);  // the content's bottom reached the view's bottom
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-5);
  Drag({200, 300 - 2000});
  Frame();
  EXPECT_NEAR(Y(), 0.0f, 1e-3);
  ReleaseAt(-2000);
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(content->anchoredPosition().x, 0.0f) << "horizontal scrolling is off";
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
  // No movement type is set here, so this relies on the default being the elastic one.
  DragBy(-200);
  EXPECT_LT(Y(), 0.0f);
  EXPECT_GT(Y(), -200.0f);  // resisted
  ReleaseAt(-200);
  // Sixty frames are one second of spring back.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndStopMovementHaltsIt) {
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  DragBy(300, 6);
  ReleaseAt(300);
  EXPECT_GT(scroll->velocity().y, 100.0f);
  // Read after the release frame, so growth in the next frame can only come from the remaining
  // velocity.
  const float atRelease = Y();
  Frame();
  EXPECT_GT(Y(), atRelease);
  // Ten seconds of slowing down. The check is for exactly zero, so the velocity has to end there
  // and not just become tiny.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(scroll->velocity().y, 0.0f);  // it slowed to a stop

  DragBy(300, 6);
  ReleaseAt(300);
  scroll->StopMovement();
  const float stopped = Y();
  Frame();
  EXPECT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, DisabledScrollViewIgnoresDragsAndLeavesContentAlone) {
  scroll->SetEnabled(false);
  // -300 lies outside the 0 to 600 range, so a disabled view that still clamped or sprang back
  // would be caught as well as one that followed the drag.
  content->SetAnchoredPosition({0, -300});  // e.g. a tween moving the list
  DragBy(200);
  ReleaseAt(200);
  Frame();
  EXPECT_EQ(Y(), -300.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
  // 1 is the top and 0 the bottom, so y = (1 - 0.5) * 600 = 300.
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(Y(), 300.0f, 1e-3);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-5);
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(Y(), 600.0f, 1e-3);
}

}  // namespace
