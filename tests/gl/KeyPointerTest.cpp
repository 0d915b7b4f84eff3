// The keyboard's stand-in gestures, checked event by event.
#include <gtest/gtest.h>

#include "engine/gl/KeyPointer.h"

namespace Engine::Gl {
namespace {

using Type = PointerEvent::Type;
// Key states go into KeyPointer, and the tests read the pointer events it makes from them, one
// update at a time. Frame advances 0.1 s and drains the input, so each call returns the events of
// that step alone. A gesture spans several updates, which is why a test keeps one KeyPointer and
// one Input throughout.
const glm::vec2 kScreen{540.0f, 960.0f};

std::vector<PointerEvent> Frame(KeyPointer& keys, Input& input, bool pointerHeld = false) {
  keys.Update(0.1, kScreen, pointerHeld, input);
  std::vector<PointerEvent> out;
  input.Drain(out);
  return out;
}

TEST(KeyPointerTest, SteeringKeysPressDragSidewaysAndRelease) {
  KeyPointer keys;
  Input input;
  keys.SetRight(true);
  auto first = Frame(keys, input);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].type, Type::Press);
  EXPECT_EQ(first[1].type, Type::Drag);
  // The press and the first drag come in the same update. The distance is time * kSteerSpeed *
  // width, so the speed counts screen widths per second.
  EXPECT_NEAR(first[1].position.x - first[0].position.x, 0.1f * KeyPointer::kSteerSpeed * 540.0f,
              1e-3f);
  EXPECT_EQ(first[1].position.y, first[0].position.y);
  // Switching to left drags back, without a new press.
  keys.SetRight(false);
  // Both key changes happen between two updates, so KeyPointer never sees a moment without a key
  // and sends no release. One step left undoes the step right, back to the press position.
  keys.SetLeft(true);
  auto back = Frame(keys, input);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].type, Type::Drag);
  EXPECT_NEAR(back[0].position.x, first[0].position.x, 1e-3f);
  keys.SetLeft(false);
  auto done = Frame(keys, input);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].type, Type::Release);
  EXPECT_TRUE(Frame(keys, input).empty());
}

TEST(KeyPointerTest, SteeringStaysOnScreen) {
  KeyPointer keys;
  Input input;
  keys.SetLeft(true);
  // Holds the key for 3 s of simulated time, checking every event on the way.
  for (int i = 0; i < 30; ++i)
    for (const PointerEvent& e : Frame(keys, input)) EXPECT_GE(e.position.x, 0.0f);
}

// The game counts a fly when a quick release lies more than 200 pixels above the press.
TEST(KeyPointerTest, SwipeIsAQuickRiseOfMoreThanTwoHundredPixels) {
  KeyPointer keys;
  Input input;
  keys.Swipe();
  std::vector<PointerEvent> all;
  // One Swipe call plays out over several updates and ends by itself; exactly four events in five
  // updates show that it does not repeat.
  for (int i = 0; i < 5; ++i) {
    auto events = Frame(keys, input);
    all.insert(all.end(), events.begin(), events.end());
  }
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.front().type, Type::Press);
  EXPECT_EQ(all.back().type, Type::Release);
  EXPECT_GT(all.back().position.y - all.front().position.y, 200.0f);
  EXPECT_EQ(all.back().position.x, all.front().position.x);
}

TEST(KeyPointerTest, HeldRealPointerKeepsTheKeyboardOut) {
  KeyPointer keys;
  Input input;
  keys.SetRight(true);
  keys.Swipe();
  EXPECT_TRUE(Frame(keys, input, true).empty());
  // Neither the held key nor the requested swipe may have started a gesture while the real pointer
  // was down.
  EXPECT_FALSE(keys.active());
}

}  // namespace
}  // namespace Engine::Gl
