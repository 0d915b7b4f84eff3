// Touch steering: relative drags move the player's ball in `factor` frames, clamped to the road;
// the camera slides and rolls with the clamped x; a release freezes the ball; upward swipes spend
// a fly; a press in the menu starts the race once.
#include <cmath>
#include <string>
#include <vector>

#include "TrackFixture.h"
#include "application/Control.h"
#include "engine/core/Log.h"

namespace Corvel::Application::Testing {
namespace {

using S = Controller::State;

class ControlTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    // The interface's reference size: one pixel is one canvas unit, the unit steering counts in.
    scene.screenWidth = 750;
    scene.screenHeight = 1334;
    control = Add<Control>("Control");
    controller->control = control;
    control->scale = 50.0f;
    control->factor = 4.0f;
    control->cameraPositionFactorX = 0.5f;
    control->cameraPositionRangeMinX = -2.0f;
    control->cameraPositionRangeMaxX = 2.0f;
    control->cameraPositionFactorY = 2.2f;
    control->cameraPositionRangeMinY = 1.5f;
    control->cameraPositionRangeMaxY = 4.0f;
    control->cameraRotationFactor = 2.0f;
    controller->state = S::GAME;
  }
  void Pointer(float x, float y) { scene.input().pointerPosition = {x, y}; }
  void Drag(float x) {
    Pointer(x, 400.0f);
    control->OnPointerMove();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) control->Tick();
  }
  float CameraX() const { return camera->transform().localPosition().x; }
  float CameraRoll() const { return camera->transform().localEulerAngles().z; }

  Control* control = nullptr;
};

struct SteerCase {
  const char* name;
  float startX, scale, factor;
  std::vector<float> drags;  // pointer x of each drag event, pixels
  float target;              // where the ball ends, clamped
  float cameraX, roll;       // camera pose once it arrived
};

class SteerTest : public ControlTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTest, ReachesTheTargetInFactorFramesAndStays) {
  const SteerCase& c = GetParam();
  control->scale = c.scale;
  control->factor = c.factor;
  PlacePlayer(c.startX, 20.0f);
  for (float x : c.drags) Drag(x);
  const int frames = static_cast<int>(c.factor);
  Frames(frames - 1);
  // At the edge the clamp stops the ball early; inside it the last frame is still to go.
  if (std::abs(c.target) < Control::kLimitX) {
    EXPECT_GT(std::abs(PlayerX() - c.target), 1e-3f) << "arrived a frame early";
  }
  Frames(1);
  EXPECT_NEAR(PlayerX(), c.target, 1e-4f);
  EXPECT_FALSE(control->state);
  Frames(5);  // no overshoot, no drift once there
  EXPECT_NEAR(PlayerX(), c.target, 1e-4f);
  EXPECT_NEAR(CameraX(), c.cameraX, 1e-4f);
  EXPECT_NEAR(CameraRoll(), c.roll, 1e-3f);
  EXPECT_NEAR(camera->transform().localPosition().y, 2.2f, 1e-5f);
  EXPECT_NEAR(camera->transform().localEulerAngles().x, -2.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SteerTest,
    ::testing::Values(
        // 100 pixels right at 50 pixels a unit: 2 units, wherever the finger started.
        SteerCase{"HundredPixelsRight", 0.0f, 50.0f, 4.0f, {300.0f, 400.0f}, 2.0f, 1.0f, 4.0f},
        SteerCase{"HundredPixelsLeftFromOffCentre",
                  1.0f,
                  50.0f,
                  4.0f,
                  {120.0f, 20.0f},
                  -1.0f,
                  -0.5f,
                  -2.0f},
        // Thirds do not add up exactly in floats; the ball must still stop at the target.
        SteerCase{"ThirdsStopAtTheTarget",
                  0.0f,
                  60.0f,
                  3.0f,
                  {270.0f, 370.0f},
                  100.0f / 60.0f,
                  50.0f / 60.0f,
                  200.0f / 60.0f},
        SteerCase{"ThirdsLeft",
                  0.0f,
                  60.0f,
                  3.0f,
                  {270.0f, 170.0f},
                  -100.0f / 60.0f,
                  -50.0f / 60.0f,
                  -200.0f / 60.0f},
        // Beyond the road edge: the ball and the camera use 4.5 (camera x clamped to 2).
        SteerCase{"BeyondTheEdgeStopsAtFourAndAHalf",
                  3.0f,
                  50.0f,
                  4.0f,
                  {270.0f, 470.0f},
                  4.5f,
                  2.0f,
                  9.0f},
        SteerCase{"BeyondTheLeftEdge", -3.0f, 50.0f, 5.0f, {270.0f, 0.0f}, -4.5f, -2.0f, -9.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, ReleaseFreezesTheBallAndTheNextDragAnchorsAnew) {
  PlacePlayer(0.0f, 20.0f);
  Drag(270.0f);
  Drag(370.0f);  // target 2, half a unit per frame
  Frames(2);
  ASSERT_NEAR(PlayerX(), 1.0f, 1e-5f);
  const float cameraX = CameraX();
  Pointer(370.0f, 400.0f);
  control->OnPointerUp();
  Frames(3);
  EXPECT_NEAR(PlayerX(), 1.0f, 1e-5f);
  EXPECT_NEAR(CameraX(), cameraX, 1e-6f);

  // The first drag of the next touch, far left of the old one, leaves the ball where it is.
  Drag(100.0f);
  Frames(4);
  EXPECT_NEAR(PlayerX(), 1.0f, 1e-5f);
  Drag(150.0f);  // +1 from there
  Frames(4);
  EXPECT_NEAR(PlayerX(), 2.0f, 1e-5f);
}

TEST_F(ControlTest, DragsOutsideARaceOrWithoutABallDoNothing) {
  PlacePlayer(0.5f, 20.0f);
  for (S state : {S::MENU, S::FINISH, S::REVIVE, S::STORE}) {
    controller->state = state;
    Drag(270.0f);
    Drag(470.0f);
    Frames(6);
    EXPECT_FALSE(control->bind) << StateName(state);
    EXPECT_NEAR(PlayerX(), 0.5f, 1e-6f) << StateName(state);
  }
  controller->state = S::GAME;
  controller->character->Destroy(false);
  Drag(270.0f);
  Drag(470.0f);
  Frames(6);
  EXPECT_NEAR(PlayerX(), 0.5f, 1e-6f);
}

struct SwipeCase {
  const char* name;
  int32_t flies;
  bool flying, lesson;
  double seconds;
  float dx, dy;
  bool gesture;  // counts as a fly swipe (the log line)
  bool flies_;   // a fly starts
};

class SwipeTest : public ControlTest, public ::testing::WithParamInterface<SwipeCase> {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Engine::Log::SetQuiet(true);
    previous = Engine::Log::SetSink(
        [this](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    Engine::Log::SetSink(previous);
    Engine::Log::SetQuiet(false);
    ControlTest::TearDown();
  }
  Engine::Log::Sink previous;
  std::vector<std::string> lines;
};

TEST_P(SwipeTest, SpendsAFlyOnlyForAQuickLongUpwardSwipe) {
  const SwipeCase& c = GetParam();
  Engine::Log::SetLevel(Engine::Log::Level::Debug);
  PlacePlayer(0.0f, 20.0f);
  controller->counter->values.fly = c.flies;
  controller->levelData->beginFly = c.lesson;
  if (c.flying) controller->character->flyTime = 4.0f;
  scene.time().fixedTime = 12.0;
  Pointer(270.0f, 300.0f);
  control->OnPointerDown();
  scene.time().fixedTime = 12.0 + c.seconds;
  Pointer(270.0f + c.dx, 300.0f + c.dy);
  control->OnPointerUp();
  Engine::Log::SetLevel(Engine::Log::Level::Info);

  const int32_t spent = c.flies_ && c.flies > 0 ? 1 : 0;
  EXPECT_EQ(controller->counter->values.fly, c.flies - spent);
  EXPECT_GE(controller->counter->values.fly, 0);
  EXPECT_EQ(controller->screens.game->inFly, c.flies_);
  if (c.flies_) {
    EXPECT_TRUE(controller->character->IsInFly());
  }
  const bool logged = !lines.empty() && lines.back() == Control::kSwipeLog;
  EXPECT_EQ(logged, c.gesture);
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeTest,
    ::testing::Values(
        SwipeCase{"QuickLongUp", 2, false, false, 0.5, 0.0f, 300.0f, true, true},
        SwipeCase{"TooSlow", 2, false, false, 0.8, 0.0f, 300.0f, false, false},
        SwipeCase{"TooShort", 2, false, false, 0.5, 0.0f, 250.0f, false, false},
        SwipeCase{"MostlySideways", 2, false, false, 0.3, 350.0f, 300.0f, false, false},
        SwipeCase{"Downwards", 2, false, false, 0.3, 0.0f, -300.0f, false, false},
        SwipeCase{"AlreadyFlying", 2, true, false, 0.3, 0.0f, 300.0f, true, false},
        SwipeCase{"NoFlyLeft", 0, false, false, 0.3, 0.0f, 300.0f, true, false},
        // The fly lesson flies without a fly in stock, and takes none.
        SwipeCase{"LessonWithoutFlies", 0, false, true, 0.3, 0.0f, 300.0f, true, true},
        SwipeCase{"LessonWithFlies", 1, false, true, 0.3, 0.0f, 300.0f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, APressInTheMenuStartsTheRaceOnceAndItsReleaseIsNoSwipe) {
  PlacePlayer(0.0f, 10.0f);
  controller->state = S::MENU;
  controller->counter->values.fly = 2;
  scene.time().fixedTime = 0.1;  // just after launch: the stored press time is still 0
  Pointer(270.0f, 600.0f);
  control->OnPointerDown();
  EXPECT_EQ(controller->state, S::GAME);
  control->OnPointerUp();  // same touch, 600 pixels above the screen's origin
  EXPECT_EQ(controller->counter->values.fly, 2);
  EXPECT_FALSE(controller->character->IsInFly());

  control->OnPointerDown();  // in the race: only records the touch
  EXPECT_EQ(environment->log, std::vector<std::string>{"game"});
  EXPECT_EQ(control->startFingerPos, glm::vec2(270.0f, 600.0f));
  EXPECT_DOUBLE_EQ(control->startTouchTime, 0.1);
}

TEST_F(ControlTest, PressesInOtherStatesAreIgnored) {
  for (S state : {S::FINISH, S::REVIVE, S::STORE, S::PROMOTION, S::NONE}) {
    controller->state = state;
    Pointer(270.0f, 600.0f);
    control->OnPointerDown();
    EXPECT_EQ(controller->state, state);
  }
  EXPECT_TRUE(environment->log.empty());
}

}  // namespace
}  // namespace Corvel::Application::Testing
