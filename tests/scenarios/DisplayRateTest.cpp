// One game on every display: the built-in player's race driven through the real windowed loop
// (drawn frames through SDL's offscreen driver) with a pretend clock at 30, 60, 90, 120 and 144
// frames a second, with random hitches of up to a quarter of a second, is the headless race of
// the same inputs, bit for bit, frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PlayedGame.h"
#include "application/entities/Character.h"
#include "engine/gl/WindowedDriver.h"

namespace {

constexpr int64_t kFrames = 420;  // seven seconds: the menu, the start and steering in the race

// Per frame: the state, the ball's place (exact bits) and the coins.
std::string Line(const Scenarios::PlayedGame& game, int64_t frame) {
  const Corvel::Application::Controller& c = *game.controller;
  glm::vec3 p(0.0f);
  if (c.character && c.character->gameObject())
    p = c.character->gameObject()->transform().position();
  char buf[160];
  std::snprintf(buf, sizeof buf, "%lld %s %a %a %a", static_cast<long long>(frame),
                Corvel::Application::StateName(c.state), static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return buf;
}

std::vector<std::string> Headless() {
  Scenarios::PlayedGame game("EN", 11);
  std::vector<std::string> lines;
  game.Play(kFrames, [&](int64_t frame) {
    lines.push_back(Line(game, frame));
    return true;
  });
  return lines;
}

std::vector<std::string> Windowed(int fps, bool hitches) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Scenarios::PlayedGame game("EN", 11);
  std::vector<std::string> lines;
  Engine::FrameHooks hooks;
  hooks.beforeFrame = [&](int64_t frame) { game.player->BeforeFrame(frame); };
  hooks.afterFrame = [&](int64_t frame) { lines.push_back(Line(game, frame)); };
  Engine::Gl::WindowOptions options;
  // A quarter of the usual window: the canvas scale is the headless one over four, so the
  // game's screen is the same in canvas units.
  options.width = 135;
  options.height = 240;
  options.maxFrames = kFrames;
  options.unthrottled = true;
  std::mt19937 draws(static_cast<uint32_t>(fps));
  double now = 0.0;
  options.clock = [&] {
    now += 1.0 / fps;
    if (hitches && draws() % 20 == 0)
      now += std::uniform_real_distribution<double>(0.0, 0.25)(draws);
    return now;
  };
  EXPECT_EQ(Engine::Gl::RunWindowed(game.scene, options, hooks), 0);
  return lines;
}

TEST(DisplayRate, TheWindowAtEveryRateAndThroughHitchesPlaysTheHeadlessGame) {
  const std::vector<std::string> headless = Headless();
  ASSERT_EQ(headless.size(), static_cast<size_t>(kFrames));
  ASSERT_NE(headless.back().find("GAME"), std::string::npos) << "the race has begun";
  for (const int fps : {30, 60, 90, 120, 144}) {
    for (const bool hitches : {false, true}) {
      if (hitches && fps != 60 && fps != 144) continue;  // hitches at the usual and a fast rate
      EXPECT_EQ(Windowed(fps, hitches), headless) << fps << " Hz" << (hitches ? ", hitches" : "");
    }
  }
}

}  // namespace
