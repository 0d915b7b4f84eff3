// The windowed loop end to end under the offscreen driver: hooks, frame limit, screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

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
    options.width = 60;
    options.height = 100;
    options.maxFrames = 3;
  }
  Scene scene;
  WindowOptions options;
};

TEST_F(WindowedDriverTest, RunsTheFramesAndWritesTheLastAsPng) {
  const std::string path = ::testing::TempDir() + "gl-driver-shot.png";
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
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 60);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_NEAR(px[2], 128, 1);
  EXPECT_EQ(px[3], 255);
  stbi_image_free(px);
}

TEST_F(WindowedDriverTest, QuitHookEndsTheRunAndBadScreenshotPathFails) {
  options.maxFrames = -1;
  options.screenshot = "/nonexistent-dir/shot.png";
  int frames = 0;
  FrameHooks hooks;
  hooks.afterFrame = [&](int64_t) { ++frames; };
  hooks.quit = [&] { return frames >= 2; };
  EXPECT_EQ(RunWindowed(scene, options, hooks), 2);
  EXPECT_EQ(frames, 2);
}

}  // namespace
}  // namespace Engine::Gl
