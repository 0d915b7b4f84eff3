// The windowed loop end to end under the offscreen driver: hooks, frame limit, screenshots.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/gl/FrameRenderer.h"
#include "engine/gl/FrameStats.h"
#include "engine/gl/WindowedDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine::Gl {
namespace {

class WindowedDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    scene.AddSystem<RenderSystem>(scene);
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = {1.0f, 0.0f, 0.5f, 1.0f};
    // The game's screen is the window's size here: window pixels are the game's.
    scene.screenWidth = options.width = 60;
    scene.screenHeight = options.height = 100;
    options.maxFrames = 3;
  }
  Scene scene;
  WindowOptions options;
};

TEST_F(WindowedDriverTest, RunsTheFramesAndWritesTheLastAsPng) {
  const std::string path = ::testing::TempDir() + "gl-driver-shot.png";
  // A picture left by an earlier run would let the load below succeed even if this run wrote
  // nothing.
  std::remove(path.c_str());
  options.screenshot = path;
  std::vector<int64_t> before, after;
  FrameHooks hooks;
  hooks.beforeFrame = [&](int64_t f) { before.push_back(f); };
  hooks.afterFrame = [&](int64_t f) { after.push_back(f); };
  ASSERT_EQ(RunWindowed(scene, options, hooks), 0);
  EXPECT_EQ(before, (std::vector<int64_t>{0, 1, 2}));
  EXPECT_EQ(after, before);
  EXPECT_EQ(scene.screenWidth, 60);
  EXPECT_EQ(scene.screenHeight, 100);
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels gives RGBA bytes whatever the file holds, so px[0] to px[3] are the top
  // left pixel.
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 60);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  // Blue 0.5 is 127.5 of 255, so either neighbouring byte is accepted.
  EXPECT_NEAR(px[2], 128, 1);
  EXPECT_EQ(px[3], 255);
  stbi_image_free(px);
}

// A window of another shape than the game's screen shows the screen scaled to fit between bars:
// the screen stays the game's, the pointer arrives in its units wherever the picture lies, and the
// screenshot is the picture.
TEST_F(WindowedDriverTest, AWindowOfAnotherShapeFitsTheGamesScreenAndItsPointer) {
  scene.screenWidth = 540;
  scene.screenHeight = 960;
  options.width = 200;  // landscape: a 56 x 100 picture at x 72
  options.height = 100;
  options.maxFrames = 60;  // a busy machine runs several frames per look at the events
  const std::string path = ::testing::TempDir() + "gl-driver-fit.png";
  std::remove(path.c_str());
  options.screenshot = path;
  std::vector<glm::vec2> seen;
  scene.input().onPush = [&](const PointerEvent& e) { seen.push_back(e.position); };
  std::vector<glm::ivec2> told;
  options.onResize = [&](int w, int h) { told.emplace_back(w, h); };
  FrameHooks hooks;
  hooks.beforeFrame = [](int64_t f) {
    if (f != 1) return;
    for (const float x : {0.5f, 0.36f, 0.1f}) {  // the centre, the picture's left edge, a bar
      SDL_Event e{};
      e.type = SDL_FINGERDOWN;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 1;
      e.tfinger.x = x;
      e.tfinger.y = 0.5f;
      SDL_PushEvent(&e);
      e.type = SDL_FINGERUP;
      SDL_PushEvent(&e);
    }
  };
  ASSERT_EQ(RunWindowed(scene, options, hooks), 0);
  scene.input().onPush = nullptr;
  EXPECT_EQ(scene.screenWidth, 540);
  EXPECT_EQ(scene.screenHeight, 960);
  EXPECT_TRUE(told.empty()) << "the window has the size it was asked for";
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_NEAR(seen[0].x, 270.0f, 0.01f);
  EXPECT_NEAR(seen[0].y, 480.0f, 0.01f);
  EXPECT_NEAR(seen[2].x, 0.0f, 0.01f);
  EXPECT_LT(seen[4].x, 0.0f) << "a bar lies off the game's screen";
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 56);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(px[0], 255) << "the picture is the camera's background";
  stbi_image_free(px);
}

TEST_F(WindowedDriverTest, QuitHookEndsTheRunAndBadScreenshotPathFails) {
  options.maxFrames = -1;
  options.screenshot = "/nonexistent-dir/shot.png";
  int frames = 0;
  FrameHooks hooks;
  hooks.afterFrame = [&](int64_t) { ++frames; };
  hooks.quit = [&] { return frames >= 2; };
  // The 2 is the result code for the failed screenshot, not the number of frames; the next line
  // shows that both frames still ran.
  EXPECT_EQ(RunWindowed(scene, options, hooks), 2);
  EXPECT_EQ(frames, 2);
}

// A screenshot that cannot be written fails the run: a full disk gives status 2 and no empty
// picture passes for the frame.
TEST_F(WindowedDriverTest, AScreenshotOntoAFullDiskFailsTheRun) {
  options.screenshot = "/dev/full";
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunWindowed(scene, options, {}), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write the screenshot /dev/full: No space left on device"),
            std::string::npos)
      << err;
  std::string error;
  const std::vector<uint8_t> px(4 * 4 * 4, 200);
  EXPECT_FALSE(WritePng("/dev/full", {4, 4}, px, error));
  const std::string path = ::testing::TempDir() + "gl-driver-small.png";
  EXPECT_TRUE(WritePng(path, {4, 4}, px, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 8u);
}

// A touch screen's fingers become the pointer: with multi-touch off only the first finger counts
// until it lifts; with it on, the newest finger leads and the pointer goes back to the one still
// down when it lifts.
TEST_F(WindowedDriverTest, FingersLeadThePointerAsTheMultiTouchSwitchSays) {
  auto finger = [](Uint32 type, SDL_FingerID id, float x) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
  };
  struct Case {
    const char* name;
    bool multiTouch;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"one finger at a time", false, {"press 6", "drag 12", "release 12"}},
      {"the newest finger leads",
       true,
       {"press 6", "release 6", "press 30", "release 30", "press 12", "release 12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.input().multiTouch = c.multiTouch;
    std::vector<std::string> seen;
    scene.input().onPush = [&](const PointerEvent& e) {
      const char* kind = e.type == PointerEvent::Type::Press  ? "press "
                         : e.type == PointerEvent::Type::Drag ? "drag "
                                                              : "release ";
      seen.push_back(kind + std::to_string(int(std::lround(e.position.x))));
    };
    WindowOptions o = options;
    o.maxFrames = 60;  // a busy machine runs several frames per look at the events
    FrameHooks hooks;
    hooks.beforeFrame = [&](int64_t f) {
      if (f == 1) finger(SDL_FINGERDOWN, 1, 0.1f);  // x 6 of 60 pixels
      if (f == 2) finger(SDL_FINGERDOWN, 2, 0.5f);  // a second finger at x 30
      if (f == 3) {
        finger(SDL_FINGERMOTION, 1, 0.2f);
        finger(SDL_FINGERUP, 2, 0.5f);
      }
      if (f == 4) finger(SDL_FINGERUP, 1, 0.2f);
    };
    ASSERT_EQ(RunWindowed(scene, o, hooks), 0);
    scene.input().onPush = nullptr;
    EXPECT_EQ(seen, c.events);
  }
}

// Queues an Escape press as the keyboard would deliver it; the driver reads it next frame.
void PushEscape() {
  // The braces zero the fields not set below. SDL copies the event into its queue, so a local is
  // enough.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&e);
}

TEST_F(WindowedDriverTest, EscapeIsBackAndEndsTheRunOnlyWhenNothingTakesIt) {
  struct Case {
    const char* name;
    bool handlerSet;
    bool handled;
    int expectedFrames;  // Escape is pressed during frame 1 and read before frame 2
    int expectedBacks;
  };
  const Case cases[] = {
      {"no handler: the run ends", false, false, 2, 0},
      {"the game takes it: the run goes on", true, true, 6, 1},
      {"the game declines: the run ends", true, false, 2, 1},
  };
  for (const Case& c : cases) {
    WindowOptions o = options;
    o.maxFrames = 6;
    // One game frame a drawn frame, so the key is read right before frame 2 however fast the
    // machine draws (by the real time a slow draw could owe two frames before the next read).
    o.frameEveryDraw = true;
    int backs = 0;
    if (c.handlerSet)
      o.onBack = [&] {
        ++backs;
        return c.handled;
      };
    int frames = 0;
    FrameHooks hooks;
    hooks.beforeFrame = [&](int64_t f) {
      if (f == 1) PushEscape();
    };
    hooks.afterFrame = [&](int64_t) { ++frames; };
    ASSERT_EQ(RunWindowed(scene, o, hooks), 0) << c.name;
    EXPECT_EQ(frames, c.expectedFrames) << c.name;
    EXPECT_EQ(backs, c.expectedBacks) << c.name;
  }
}

TEST_F(WindowedDriverTest, MeasuredRunTimesEveryFrameAndStepsTheGameByItsFrameTime) {
  FrameStats stats;
  options.maxFrames = 5;
  options.unthrottled = true;
  options.frameEveryDraw = true;
  scene.time().targetFrameRate = 4;
  options.frameStats = &stats;
  std::vector<double> steps;
  FrameHooks hooks;
  hooks.afterFrame = [&](int64_t) { steps.push_back(scene.time().unscaledDeltaTime); };
  ASSERT_EQ(RunWindowed(scene, options, hooks), 0);
  EXPECT_EQ(steps, std::vector<double>(5, 0.25));
  ASSERT_EQ(stats.count(), 5);
  const FrameSummary s = stats.Summary();
  EXPECT_GT(s.p50, 0.0);
  EXPECT_GT(s.fps, 0.0);
  EXPECT_LE(s.p50, s.p99);
}

}  // namespace
}  // namespace Engine::Gl
