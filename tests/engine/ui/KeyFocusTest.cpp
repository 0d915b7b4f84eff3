// The key focus: spatial moves between the stops on top, Tab order, what covers a stop, the
// scroll view following the focus, the pointer moving the focus, and a press as a tap.
#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::FocusMove;
using uitest::Log;

// A recording handler that takes the focus, as the game's buttons do.
struct Focusable : uitest::Recorder {
  bool TakesKeyFocus() const override { return true; }
};

class KeyFocusTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    focus = scene.AddSystem<Engine::KeyFocus>(scene);
  }
  Engine::GameObject* Button(const std::string& name, glm::vec2 min, glm::vec2 size = {100, 60},
                             Engine::GameObject* parent = nullptr) {
    Engine::GameObject* o = AddImage(name, min, size, parent);
    o->AddComponent<Focusable>()->log = &log;
    return o;
  }
  std::string Focused() const {
    return focus->focused() ? focus->focused()->name() : std::string("none");
  }
  Engine::KeyFocus* focus = nullptr;
};

// A keypad of 3 x 2 buttons over a wide bar:
//   A B C      (y 900)
//   D E F      (y 700)
//   WIDE       (y 400, the whole width)
TEST_F(KeyFocusTest, MovesGoToTheNearestStopInThatDirectionAndTabWraps) {
  const char* names[] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i)
    Button(names[i], {100.0f + 200.0f * (i % 3), 900.0f - 200.0f * (i / 3)});
  Button("Wide", {100, 400}, {500, 80});
  ASSERT_EQ(focus->Stops().size(), 7u);
  EXPECT_EQ(focus->Stops().front().object->name(), "A") << "reading order starts top left";

  EXPECT_TRUE(focus->Move(FocusMove::Down));
  EXPECT_EQ(Focused(), "A") << "the first move only shows the focus";
  const struct {
    FocusMove move;
    const char* to;
  } path[] = {{FocusMove::Right, "B"}, {FocusMove::Right, "C"}, {FocusMove::Right, "C"},
              {FocusMove::Down, "F"},  {FocusMove::Left, "E"},  {FocusMove::Down, "Wide"},
              {FocusMove::Up, "E"},    {FocusMove::Up, "B"},    {FocusMove::Up, "B"},
              {FocusMove::Next, "C"},  {FocusMove::Next, "D"},  {FocusMove::Previous, "C"}};
  for (const auto& step : path) {
    focus->Move(step.move);
    EXPECT_EQ(Focused(), step.to);
  }
  focus->Focus(scene.Find("Canvas/Wide"));
  focus->Move(FocusMove::Next);
  EXPECT_EQ(Focused(), "A") << "Tab wraps after the last stop";
  focus->Move(FocusMove::Previous);
  EXPECT_EQ(Focused(), "Wide");
}

TEST_F(KeyFocusTest, OnlyWhatIsOnTopIsAStopAndTheFocusComesBackWhenItCloses) {
  Engine::GameObject* under = Button("Under", {100, 600});
  Button("Other", {400, 600});
  focus->Move(FocusMove::Next);
  focus->Move(FocusMove::Next);
  ASSERT_EQ(Focused(), "Other");
  // A popup: a backdrop that takes the pointer, with one button on it.
  Engine::GameObject* popup = AddImage("Popup", {0, 0}, {750, 1334});
  Button("Close", {300, 300}, {100, 60}, popup);
  focus->shown = true;
  Frame();
  EXPECT_EQ(Focused(), "Close") << "what lies under a backdrop is no stop";
  EXPECT_FALSE(focus->IsStop(under));
  popup->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "Other") << "back where it was";
  // A disabled button, a skipped one and a button of no size are no stops.
  under->GetComponent<Focusable>()->SetEnabled(false);
  Button("Skipped", {100, 200})->AddComponent<Engine::FocusStop>()->skip = true;
  Button("Flat", {400, 200}, {100, 0});
  ASSERT_EQ(focus->Stops().size(), 1u);
  // The ring follows the focus only while shown and active.
  Engine::GameObject* ring = AddImage("Ring", {0, 0}, {10, 10});
  ring->GetComponent<Engine::Image>()->raycastTarget = false;
  focus->indicator = ring;
  focus->margin = 5.0f;
  Frame();
  ASSERT_TRUE(ring->activeSelf());
  const Engine::Rect r = Engine::RectTransform::FrameOf(*ring).world();
  EXPECT_FLOAT_EQ(r.min.x, 395.0f);
  EXPECT_FLOAT_EQ(r.size.y, 70.0f);
  focus->active = false;
  Frame();
  EXPECT_FALSE(ring->activeSelf());
}

TEST_F(KeyFocusTest, APressIsATapAndThePointerMovesTheFocus) {
  Button("A", {100, 600});
  Button("B", {400, 600});
  // A hint over a surface: a stop whose tap reaches the surface below.
  Engine::GameObject* surface = AddImage("Surface", {0, 0}, {750, 300});
  Listen(surface);
  Engine::GameObject* hint = scene.CreateObject("Hint", canvasObject);
  auto* rt = hint->AddComponent<Engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
  rt->sizeDelta = {200, 100};
  rt->SetAnchoredPosition({275, 100});
  auto* stop = hint->AddComponent<Engine::FocusStop>();
  stop->surface = surface;
  stop->preferred = true;

  EXPECT_TRUE(focus->Submit()) << "with no focus Enter taps the preferred stop";
  EXPECT_EQ(log, (Log{"Enter:Surface", "Select:Surface", "Down:Surface", "Up:Surface",
                      "Click:Surface", "Exit:Surface"}));
  EXPECT_EQ(Focused(), "Hint");
  log.clear();
  Press({450, 620});
  Release({450, 620});
  Frame();
  EXPECT_EQ(Focused(), "B") << "a press of the pointer takes the focus along";
  log.clear();
  focus->Submit();
  EXPECT_EQ(log, (Log{"Enter:B", "Down:B", "Up:B", "Click:B", "Exit:B"})) << "B stays selected";
  // Without a preferred stop, Enter with no focus only shows it, where it last was.
  stop->preferred = false;
  focus->Focus(nullptr);
  log.clear();
  EXPECT_FALSE(focus->Submit());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Focused(), "B");
}

TEST_F(KeyFocusTest, TheScrollViewFollowsTheFocus) {
  // A viewport of 300 units showing a list of ten rows of 100 units.
  Engine::GameObject* view = AddImage("View", {100, 300}, {400, 300});
  view->AddComponent<Engine::RectMask>();
  Engine::GameObject* content = scene.CreateObject("Content", view);
  auto* rt = content->AddComponent<Engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f, 1.0f);
  rt->sizeDelta = {400, 1000};
  auto* scroll = view->AddComponent<Engine::ScrollRect>();
  scroll->content = rt;
  for (int i = 0; i < 10; ++i)
    Button("Row" + std::to_string(i), {120.0f, 510.0f - 100.0f * i}, {300, 80}, content);
  EXPECT_EQ(focus->Stops().size(), 10u)
      << "rows scrolled out of view count while the view is on top";
  focus->Move(FocusMove::Next);
  ASSERT_EQ(Focused(), "Row0");
  for (int i = 0; i < 6; ++i) focus->Move(FocusMove::Down);
  ASSERT_EQ(Focused(), "Row6");
  const Engine::Rect row =
      Engine::RectTransform::FrameOf(*scene.Find("Canvas/View/Content/Row6")).world();
  EXPECT_GE(row.min.y, 300.0f) << "scrolled into the view";
  EXPECT_LE(row.max().y, 600.0f);
  focus->Submit();
  EXPECT_EQ(log.back(), "Exit:Row6");
  EXPECT_NE(std::find(log.begin(), log.end(), "Click:Row6"), log.end());
  // Back up to the first row: the content returns to its top and no further.
  for (int i = 0; i < 8; ++i) focus->Move(FocusMove::Up);
  EXPECT_EQ(Focused(), "Row0");
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0.0f);
}

}  // namespace
