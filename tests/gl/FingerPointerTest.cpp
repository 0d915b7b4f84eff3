/*
 * Plays scripted finger events into a FingerPointer and checks the pointer events that Input hands
 * on. Each case gets a new Input and FingerPointer, so no finger stays down from one case to the
 * next. The onPush callback writes each event as short text, and the whole list is compared at the
 * end, so a missing, extra or misplaced event fails the case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gl/FingerPointer.h"

namespace {

using Engine::Input;
using Engine::PointerEvent;
using Engine::Gl::FingerPointer;

struct Touch {
  char what;  // 'd' down, 'm' move, 'u' up
  int finger;
  // Only x varies; the loop gives every touch the same y.
  float x;
};

struct Case {
  const char* name;
  bool multiTouch;
  std::vector<Touch> touches;
  std::vector<std::string> events;
};

// What the game sees of the fingers, in both the window and the page.
TEST(FingerPointerTest, TheFingersBecomeOnePointer) {
  // Positions matter as much as order. In the fourth case finger 1 moves to 7 while finger 2
  // leads, which shows nothing at the time, yet the pointer returns with "press 7", not "press 5".
  const Case cases[] = {
      {"one finger",
       true,
       {{'d', 1, 5}, {'m', 1, 8}, {'u', 1, 9}},
       {"press 5", "drag 8", "release 9"}},
      {"without multi-touch a second finger is ignored, even as it lifts",
       false,
       {{'d', 1, 5}, {'d', 2, 30}, {'m', 2, 31}, {'u', 2, 31}, {'m', 1, 6}, {'u', 1, 6}},
       {"press 5", "drag 6", "release 6"}},
      {"without multi-touch the next finger counts once the first is up",
       false,
       {{'d', 1, 5}, {'u', 1, 5}, {'d', 2, 30}, {'u', 2, 30}},
       {"press 5", "release 5", "press 30", "release 30"}},
      {"the newest finger leads, and the pointer goes back to the one still down",
       true,
       {{'d', 1, 5},
        {'d', 2, 30},
        {'m', 1, 7},
        {'m', 2, 32},
        {'u', 2, 33},
        {'m', 1, 8},
        {'u', 1, 8}},
       {"press 5", "release 5", "press 30", "drag 32", "release 33", "press 7", "drag 8",
        "release 8"}},
      {"a finger that does not lead lifts unseen",
       true,
       {{'d', 1, 5}, {'d', 2, 30}, {'u', 1, 5}, {'u', 2, 30}},
       {"press 5", "release 5", "press 30", "release 30"}},
      {"a finger down twice and one never down change nothing",
       true,
       {{'d', 1, 5}, {'d', 1, 6}, {'u', 3, 40}, {'m', 3, 41}, {'u', 1, 5}},
       {"press 5", "release 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    input.multiTouch = c.multiTouch;
    std::vector<std::string> seen;
    input.onPush = [&seen](const PointerEvent& e) {
      const char* kind = e.type == PointerEvent::Type::Press  ? "press "
                         : e.type == PointerEvent::Type::Drag ? "drag "
                                                              : "release ";
      // Rounding to a whole number first makes 5.0f read "5", where to_string of a float would
      // give "5.000000".
      seen.push_back(kind + std::to_string(std::lround(e.position.x)));
    };
    FingerPointer fingers;
    for (const Touch& t : c.touches) {
      const glm::vec2 p(t.x, 100.0f);
      if (t.what == 'd') fingers.Down(t.finger, p, input);
      if (t.what == 'm') fingers.Move(t.finger, p, input);
      if (t.what == 'u') fingers.Up(t.finger, p, input);
    }
    EXPECT_EQ(seen, c.events);
    // Every script lifts each finger it put down, so none may still be held.
    EXPECT_FALSE(fingers.held());
  }
}

}  // namespace
