// Delivery of press, drag and release to pointer handlers, in order.
#include "UiFixture.h"

namespace {

using uitest::Log;
using uitest::UiFixture;

class DispatchTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    a = AddImage("A", {100, 100}, {100, 100});
    b = AddImage("B", {300, 100}, {100, 100});
    ra = Listen(a);
    rb = Listen(b);
    scene.Start();
  }
  Engine::GameObject* a = nullptr;
  Engine::GameObject* b = nullptr;
  uitest::Recorder* ra = nullptr;
  uitest::Recorder* rb = nullptr;
};

TEST_F(DispatchTest, TapDeliversEnterSelectDownUpClickExit) {
  Press({150, 150});
  Release({152, 151});
  Frame();
  EXPECT_EQ(log, (Log{"Enter:A", "Select:A", "Down:A", "Up:A", "Click:A", "Exit:A"}));
  const Engine::PointerEventData& up = ra->data[3];
  EXPECT_EQ(up.pressed, a);
  EXPECT_EQ(up.hit, a);
  EXPECT_EQ(up.pressPosition, glm::vec2(150, 150));
  EXPECT_EQ(up.position, glm::vec2(152, 151));
  EXPECT_EQ(up.delta, glm::vec2(2, 1));
  EXPECT_EQ(up.canvasPosition, glm::vec2(152, 151));
  EXPECT_EQ(events->selectedObject(), a);

  // Pressing the selected handler again does not select it again.
  log.clear();
  Press({150, 150});
  Release({150, 150});
  Frame();
  EXPECT_EQ(log, (Log{"Enter:A", "Down:A", "Up:A", "Click:A", "Exit:A"}));
}

TEST_F(DispatchTest, DraggingAcrossObjectsMovesHoverAndKeepsThePress) {
  Press({150, 150});
  Drag({155, 150});  // under the drag threshold: no drag yet
  Drag({250, 150});  // empty space
  Drag({350, 150});  // over B
  Release({350, 150});
  Frame();
  EXPECT_EQ(log, (Log{"Enter:A", "Select:A", "Down:A", "Exit:A", "Drag:A", "Enter:B", "Drag:A",
                      "Up:A", "Exit:B"}));
  // No click: released over another object.
  const Engine::PointerEventData& lastDrag = ra->data[5];
  EXPECT_TRUE(lastDrag.dragging);
  EXPECT_EQ(lastDrag.delta, glm::vec2(100, 0));
  EXPECT_EQ(lastDrag.pressed, a);
}

TEST_F(DispatchTest, ReleasingBackOverThePressedObjectStillClicks) {
  Press({150, 150});
  Drag({350, 150});
  Drag({160, 160});
  Release({160, 160});
  Frame();
  EXPECT_EQ(log.back(), "Exit:A");
  EXPECT_NE(std::find(log.begin(), log.end(), "Click:A"), log.end());
}

TEST_F(DispatchTest, EventsGoToTheFirstHandlerUpTheParents) {
  Engine::GameObject* icon = AddImage("Icon", {110, 110}, {20, 20}, a);
  Press({115, 115});
  Release({115, 115});
  Frame();
  EXPECT_EQ(log, (Log{"Enter:A", "Select:A", "Down:A", "Up:A", "Click:A", "Exit:A"}));
  EXPECT_EQ(ra->data[2].hit, icon);
  EXPECT_EQ(ra->data[2].pressed, a);
}

TEST_F(DispatchTest, DisabledOrDeactivatedHandlersGetNothing) {
  ra->SetEnabled(false);
  Press({150, 150});
  Release({150, 150});
  Frame();
  EXPECT_TRUE(log.empty());

  ra->SetEnabled(true);
  Press({150, 150});
  Frame();
  a->SetActive(false);  // e.g. a screen closed by the press
  Release({150, 150});
  Frame();
  EXPECT_EQ(log, (Log{"Enter:A", "Select:A", "Down:A"}));
  EXPECT_EQ(events->pressedObject(), nullptr);
}

TEST_F(DispatchTest, InputStateFollowsEachEventBeforeDelivery) {
  struct Peek : Engine::Behaviour, Engine::IPointerHandler {
    Engine::Scene* scene = nullptr;
    std::vector<std::pair<glm::vec2, bool>> seen;
    void OnPointerDown(const Engine::PointerEventData&) override { Note(); }
    void OnPointerUp(const Engine::PointerEventData&) override { Note(); }
    void Note() { seen.emplace_back(scene->input().pointerPosition, scene->input().pointerHeld); }
  };
  auto* peek = AddImage("C", {500, 100}, {100, 100})->AddComponent<Peek>();
  peek->scene = &scene;
  Press({510, 120});
  Release({520, 130});
  Frame();
  ASSERT_EQ(peek->seen.size(), 2u);
  EXPECT_EQ(peek->seen[0], std::make_pair(glm::vec2(510, 120), true));
  EXPECT_EQ(peek->seen[1], std::make_pair(glm::vec2(520, 130), false));
  EXPECT_FALSE(scene.input().pending());
}

TEST_F(DispatchTest, ASecondPressWithoutReleaseReleasesFirst) {
  Press({150, 150});
  Press({350, 150});
  Frame();
  EXPECT_EQ(log, (Log{"Enter:A", "Select:A", "Down:A", "Up:A", "Click:A", "Exit:A", "Enter:B",
                      "Select:B", "Down:B"}));
}

TEST_F(DispatchTest, ADragHandlerAboveTakesOverAndCancelsThePress) {
  // A row that declines drags inside a list that takes them: dragging the row scrolls the list.
  Engine::GameObject* list = AddImage("List", {500, 100}, {200, 400});
  Engine::GameObject* row = AddImage("Row", {500, 100}, {200, 50}, list);
  Listen(list);
  Listen(row)->takesDrag = false;
  Press({550, 120});
  Drag({550, 125});
  Drag({550, 200});
  Release({550, 200});
  Frame();
  // The press is cancelled when the drag starts: Up but no Click for the row; the list hears the
  // release that ends its drag.
  EXPECT_EQ(log, (Log{"Enter:Row", "Select:Row", "Down:Row", "Exit:Row", "Enter:List", "Up:Row",
                      "Drag:List", "Up:List", "Exit:List"}));
}

}  // namespace
