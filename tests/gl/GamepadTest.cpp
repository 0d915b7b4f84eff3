// A gamepad through SDL's event queue, as SDL delivers a pad's events: in a race the stick and the
// d-pad steer like a sideways drag and A is the upward swipe; over buttons they move the game's
// focus and A presses it; B is back and Start pauses.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gl/WindowedDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine::Gl {
namespace {

void PushAxis(int16_t value, uint8_t axis = SDL_CONTROLLER_AXIS_LEFTX) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  SDL_PushEvent(&e);
}

// SDL describes a button change twice, in the event type and in the state field, so both are set
// to agree.
void PushButton(uint8_t button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    scene.AddSystem<RenderSystem>(scene);
    scene.CreateObject("Main Camera")->AddComponent<Camera>();
    options.width = 200;
    options.height = 400;
    options.unthrottled = true;
    options.frameEveryDraw = true;
    scene.input().onPush = [this](const PointerEvent& e) { events.push_back(e); };
  }
  // Runs `frames` frames, calling `at(frame)` before each.
  void Run(int frames, const std::function<void(int64_t)>& at) {
    options.maxFrames = frames;
    FrameHooks hooks;
    hooks.beforeFrame = at;
    ASSERT_EQ(RunWindowed(scene, options, hooks), 0);
  }
  std::vector<PointerEvent::Type> Types() const {
    std::vector<PointerEvent::Type> out;
    for (const auto& e : events) out.push_back(e.type);
    return out;
  }
  Scene scene;
  WindowOptions options;
  std::vector<PointerEvent> events;
};

using Type = PointerEvent::Type;

TEST_F(GamepadTest, TheStickAndTheDpadSteerLikeASidewaysDrag) {
  struct Case {
    const char* name;
    std::function<void()> tilt, centre;
    float direction;  // +1 right, -1 left
  };
  // The stick values are the two ends of a signed 16-bit axis. The left end is one larger in
  // magnitude, so it cannot be negated within 16 bits.
  const Case cases[] = {
      {"stick right", [] { PushAxis(32767); }, [] { PushAxis(0); }, 1.0f},
      {"stick left", [] { PushAxis(-32768); }, [] { PushAxis(0); }, -1.0f},
      {"d-pad left", [] { PushButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
       [] { PushButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }, -1.0f},
  };
  for (const Case& c : cases) {
    // The scene and the recorded events are shared by all cases, so events of the previous case
    // must go first.
    events.clear();
    // The tilt lasts from frame 1 to frame 8 of 12, which leaves four frames for the release to
    // arrive.
    Run(12, [&](int64_t f) {
      if (f == 1) c.tilt();
      if (f == 8) c.centre();
    });
    ASSERT_GE(events.size(), 3u) << c.name;
    EXPECT_EQ(events.front().type, Type::Press) << c.name;
    EXPECT_EQ(events.back().type, Type::Release) << c.name;
    const float moved = events.back().position.x - events.front().position.x;
    // Multiplying by the direction makes a correct move positive for both sides, so one bound
    // serves left and right.
    EXPECT_GT(moved * c.direction, 10.0f) << c.name;
    for (const auto& e : events) EXPECT_EQ(e.position.y, events.front().position.y) << c.name;
  }
}

TEST_F(GamepadTest, ATiltInsideTheDeadZoneDoesNothing) {
  Run(6, [&](int64_t f) {
    // About 15 percent of full deflection, which must not even produce a press.
    if (f == 1) PushAxis(5000);
  });
  EXPECT_TRUE(events.empty());
}

TEST_F(GamepadTest, AFliesBGoesBackAndStartPauses) {
  int backs = 0, pauses = 0;
  options.onBack = [&] {
    ++backs;
    return false;  // declined: a pad's back still does not close the game
  };
  options.onPauseKey = [&] { ++pauses; };
  int frames = 0;
  Run(10, [&](int64_t f) {
    frames = static_cast<int>(f) + 1;
    // No button-up follows, so the release that ends the swipe comes from the gesture itself, not
    // from letting go of A.
    if (f == 1) PushButton(SDL_CONTROLLER_BUTTON_A, true);
    if (f == 6) PushButton(SDL_CONTROLLER_BUTTON_B, true);
    if (f == 7) PushButton(SDL_CONTROLLER_BUTTON_START, true);
  });
  // B was pressed at frame 6; reaching all ten frames shows that the declined back did not end the
  // loop.
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(pauses, 1);
  // The swipe: a press, two drags upwards, a release, all above one another.
  ASSERT_EQ(Types(), (std::vector<Type>{Type::Press, Type::Drag, Type::Drag, Type::Release}));
  EXPECT_GT(events.back().position.y - events.front().position.y, 0.25f * 400.0f);
  EXPECT_EQ(events.back().position.x, events.front().position.x);
}

void PushKey(SDL_Keycode key, bool down, uint16_t mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// Over buttons the pad and the keys move the game's focus and press it, and steer nothing; back in
// a race the same keys steer again.
TEST_F(GamepadTest, OverButtonsThePadAndTheKeysMoveTheFocusInsteadOfSteering) {
  bool overButtons = true;
  std::vector<std::string> told;
  options.keysMoveFocus = [&] { return overButtons; };
  options.onFocusMove = [&](FocusMove m) {
    const char* names[] = {"left", "right", "up", "down", "next", "previous"};
    told.emplace_back(names[static_cast<int>(m)]);
  };
  options.onFocusPress = [&] { told.emplace_back("press"); };
  Run(30, [&](int64_t f) {
    switch (f) {
      case 1:
        PushButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        PushButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
        PushButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        break;
      case 3:
        PushButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
        // The stick moves once per push, however long it is held past half way.
        PushAxis(32767);
        PushAxis(30000);
        PushAxis(0);
        PushAxis(-32768, SDL_CONTROLLER_AXIS_LEFTY);
        PushAxis(0, SDL_CONTROLLER_AXIS_LEFTY);
        PushButton(SDL_CONTROLLER_BUTTON_A, true);
        break;
      case 5:
        PushKey(SDLK_TAB, true);
        PushKey(SDLK_TAB, false);
        PushKey(SDLK_TAB, true, KMOD_LSHIFT);
        PushKey(SDLK_RIGHT, true);
        PushKey(SDLK_RIGHT, false);
        PushKey(SDLK_RETURN, true);
        PushKey(SDLK_SPACE, true);
        break;
      case 10:
        // A race: the same right key steers.
        overButtons = false;
        PushKey(SDLK_RIGHT, true);
        break;
      case 20:
        PushKey(SDLK_RIGHT, false);
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(told, (std::vector<std::string>{"down", "left", "right", "up", "press", "next",
                                            "previous", "right", "press", "press"}));
  ASSERT_GE(events.size(), 3u) << "the right key steers in a race";
  EXPECT_EQ(events.front().type, Type::Press);
  EXPECT_EQ(events.back().type, Type::Release);
  EXPECT_GT(events.back().position.x, events.front().position.x);
}

}  // namespace
}  // namespace Engine::Gl

namespace Engine::Gl {
namespace {

void PushWindowEvent(uint8_t event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

// Losing focus tells the game once and stops the frames until the focus comes back.
TEST_F(GamepadTest, FocusLossTellsTheGameOnceAndHoldsTheFrames) {
  int told = 0, frames = 0, waits = 0, framesWhileAway = -1;
  options.onFocus = [&](bool focused) { told += focused ? 0 : 1; };
  options.maxFrames = 8;
  FrameHooks hooks;
  hooks.beforeFrame = [&](int64_t f) {
    frames = static_cast<int>(f) + 1;
    if (f == 1) {
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    }
  };
  hooks.quit = [&] {
    if (told == 0) return false;
    if (++waits == 4) {
      framesWhileAway = frames;
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    return false;
  };
  ASSERT_EQ(RunWindowed(scene, options, hooks), 0);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(framesWhileAway, 2) << "no frame ran while the window was in the background";
  EXPECT_EQ(frames, 8) << "the frames go on once the focus is back";
  EXPECT_GE(waits, 4);
}

}  // namespace
}  // namespace Engine::Gl
