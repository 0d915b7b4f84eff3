// Readable and distinguishable, measured on drawn frames. Every label of every screen is drawn
// twice, with and without the texts, so the pixels that change are its ink and the second frame
// is what lies behind it: the contrast of its letters against that (or against their own dark
// outline, which the labels over the track carry as their plate) is at least 4.5:1, or 3:1 for
// large text (bold from 18.7 pixels, as the game's fonts are bold). In a race, the player's ball
// and the obstacles stay apart from the road, seen with normal colour vision and through the
// usual simulations of protanopia, deuteranopia and tritanopia. The figures are printed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DrawnGame.h"
#include "application/Counter.h"
#include "application/entities/Character.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/Leaderboard.h"
#include "application/popups/More.h"
#include "application/popups/Quit.h"
#include "application/screens/Finish.h"
#include "application/screens/Game.h"
#include "application/screens/Menu.h"
#include "application/screens/Pause.h"
#include "application/screens/Revive.h"
#include "application/screens/Store.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Helpers.h"
#include "framework/Pool.h"
#include "framework/Storage.h"

namespace {

using Corvel::Application::Controller;
using S = Controller::State;

constexpr int kWidth = 540, kHeight = 960;

// sRGB channel to linear light.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(glm::vec3 c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
float Contrast(glm::vec3 a, glm::vec3 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The median of each channel.
glm::vec3 Median(std::vector<glm::vec3> v) {
  glm::vec3 m(0.0f);
  if (v.empty()) return m;
  for (int ch = 0; ch < 3; ++ch) {
    std::vector<float> c;
    c.reserve(v.size());
    for (const glm::vec3& p : v) c.push_back(p[ch]);
    std::nth_element(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(c.size() / 2), c.end());
    m[ch] = c[c.size() / 2];
  }
  return m;
}

// Colour-vision simulations (Machado, Oliveira and Fernandes 2009, severity 1), on linear RGB.
struct Vision {
  const char* name;
  float m[9];
};
constexpr Vision kVisions[] = {
    {"normal", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"protanopia",
     {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f,
      1.051998f}},
    {"deuteranopia",
     {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f,
      0.968881f}},
    {"tritanopia",
     {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f,
      0.303900f}},
};

// CIE L*a*b* of an sRGB colour seen through `v`.
glm::vec3 Lab(glm::vec3 srgb, const Vision& v) {
  const glm::vec3 l{Linear(srgb.r), Linear(srgb.g), Linear(srgb.b)};
  glm::vec3 s{v.m[0] * l.r + v.m[1] * l.g + v.m[2] * l.b,
              v.m[3] * l.r + v.m[4] * l.g + v.m[5] * l.b,
              v.m[6] * l.r + v.m[7] * l.g + v.m[8] * l.b};
  s = glm::clamp(s, glm::vec3(0.0f), glm::vec3(1.0f));
  const float x = (0.4124f * s.r + 0.3576f * s.g + 0.1805f * s.b) / 0.95047f;
  const float y = 0.2126f * s.r + 0.7152f * s.g + 0.0722f * s.b;
  const float z = (0.0193f * s.r + 0.1192f * s.g + 0.9505f * s.b) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}
float DeltaE(glm::vec3 a, glm::vec3 b, const Vision& v) {
  return glm::length(Lab(a, v) - Lab(b, v));
}

class ReadableScreensTest : public DrawnGame {
 protected:
  void SetUp() override {
    OpenGame(kWidth, kHeight);
    ASSERT_FALSE(HasFatalFailure());
    Frames(3);
    Corvel::Storage::SetInt(Corvel::Application::Counter::kTutorial, 2);  // past the lessons
    Corvel::Storage::SetInt(Corvel::Application::Screens::Game::kSteered, 1);
    c->ChangeState(S::MENU, 0);
    Frames(90);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(1.0 / 60.0);
      Engine::Clock::Advance(1.0 / 60.0);
    }
  }
  std::vector<uint8_t> Draw() {
    renderer->Render(scene, {kWidth, kHeight});
    glm::ivec2 size;
    std::vector<uint8_t> pixels = renderer->ReadPixels(size);
    EXPECT_EQ(size, glm::ivec2(kWidth, kHeight));
    return pixels;
  }
  static glm::vec3 At(const std::vector<uint8_t>& pixels, int x, int y) {
    const uint8_t* p = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  static void Labels(Engine::GameObject& o, std::vector<Engine::Text*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* t = o.GetComponent<Engine::Text>(); t && t->enabled() && !t->text.empty())
      out.push_back(t);
    for (Engine::GameObject* child : o.children()) Labels(*child, out);
  }

  // The screen (the canvas's child) an object belongs to.
  static const Engine::GameObject* Screen(const Engine::GameObject* o) {
    while (o->parent() && o->parent()->parent()) o = o->parent();
    return o;
  }
  // Whether `hit` belongs to a screen of the same canvas drawn over the one of `label`.
  static bool Covered(const Engine::GameObject* hit, const Engine::GameObject* label) {
    if (!hit) return false;
    const Engine::GameObject* over = Screen(hit);
    const Engine::GameObject* own = Screen(label);
    if (over == own || over->parent() != own->parent()) return false;
    const auto& order = own->parent()->children();
    return std::find(order.begin(), order.end(), over) > std::find(order.begin(), order.end(), own);
  }
  struct Reading {
    std::string label;
    float contrast = 0.0f;
    float needed = 4.5f;
  };
  // Every label drawn now, with the contrast of its letters.
  std::vector<Reading> Read() {
    std::vector<Engine::Text*> labels;
    for (Engine::GameObject* root : scene.roots()) Labels(*root, labels);
    const std::vector<uint8_t> with = Draw();
    for (Engine::Text* t : labels) t->SetEnabled(false);
    const std::vector<uint8_t> without = Draw();
    for (Engine::Text* t : labels) t->SetEnabled(true);
    std::vector<Reading> out;
    for (Engine::Text* t : labels) {
      const Engine::Canvas* canvas = Engine::Canvas::Of(*t->gameObject());
      if (!canvas) continue;
      const float k = canvas->scaleFactor();
      const Engine::Rect r = Engine::RectTransform::FrameOf(*t->gameObject()).world();
      // A label under another screen (a popup's dim backdrop, the store over the results) is not
      // there to be read.
      if (Covered(Engine::EventSystem::Of(scene)->Hit(r.center() * k), t->gameObject())) continue;
      const int x0 = std::max(0, int(r.min.x * k)), x1 = std::min(kWidth, int(r.max().x * k) + 1);
      const int y0 = std::max(0, int(r.min.y * k)), y1 = std::min(kHeight, int(r.max().y * k) + 1);
      // The ink, and what lies behind it.
      std::vector<glm::vec3> ink, behind;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const glm::vec3 a = At(with, x, y), b = At(without, x, y);
          if (glm::length(a - b) > 0.08f) {
            ink.push_back(a);
            behind.push_back(b);
          }
        }
      if (ink.size() < 30) continue;  // nothing of it shows (fading in, off screen, a space)
      // The letters' own colour: the third of the ink nearest the label's colour; the rest is
      // their outline and the soft edges.
      const glm::vec3 colour(t->color);
      std::sort(ink.begin(), ink.end(), [&](const glm::vec3& p, const glm::vec3& q) {
        return glm::length(p - colour) < glm::length(q - colour);
      });
      const size_t third = ink.size() / 3;
      const glm::vec3 fill =
          Median({ink.begin(), ink.begin() + static_cast<std::ptrdiff_t>(third)});
      float contrast = Contrast(fill, Median(behind));
      if (t->outline) {
        const glm::vec3 edge = Median({ink.end() - static_cast<std::ptrdiff_t>(third), ink.end()});
        contrast = std::max(contrast, Contrast(fill, edge));
      }
      const Engine::FittedText* fit = t->LastFit();
      const float pixels = (fit ? fit->fontSize : static_cast<float>(t->fontSize)) * k;
      out.push_back({t->gameObject()->Path() + " \"" + t->text + "\"", contrast,
                     pixels >= 18.7f ? 3.0f : 4.5f});
    }
    return out;
  }
};

struct Shown {
  const char* name;
  std::function<void()> open;
  int frames;
};

TEST_F(ReadableScreensTest, EveryTextOfEveryScreenStandsOutFromWhatIsBehindIt) {
  const std::vector<Shown> screens = {
      {"menu", [] {}, 1},
      {"race", [&] { c->ChangeState(S::GAME, 0); }, 120},
      {"pause", [&] { c->screens.pause->PauseGame(); }, 30},
      {"revive offer",
       [&] {
         c->screens.pause->Resume();
         c->character->Destroy(true);
       },
       180},
      {"results",
       [&] {
         if (c->screens.revive) c->screens.revive->OnClose();
       },
       180},
      {"menu again", [&] { c->screens.finish->OnHome(); }, 120},
      {"store: coins", [&] { c->ChangeState(S::STORE, 0); }, 30},
      {"store: items", [&] { c->screens.store->OnTabItem(); }, 30},
      {"store: balls", [&] { c->screens.store->OnTabBall(); }, 90},
      {"settings",
       [&] {
         c->screens.store->OnBack();
         c->popups.more->Show();
       },
       30},
      {"leaderboard",
       [&] {
         c->popups.more->Hide();
         c->popups.leaderboard->Show();
       },
       60},
      {"quit question",
       [&] {
         c->popups.leaderboard->OnClose();
         c->popups.quit->Show();
       },
       60},
      {"coin gift",
       [&] {
         c->popups.quit->OnStay();
         c->popups.present->Show(1);
       },
       200},
      {"daily calendar",
       [&] {
         c->popups.present->OnClose();
         Frames(60);
         c->screens.menu->OnCalendar();
       },
       90},
  };
  int failed = 0;
  for (const Shown& screen : screens) {
    screen.open();
    Frames(screen.frames);
    const std::vector<Reading> readings = Read();
    float lowest = 99.0f;
    std::string worst;
    for (const Reading& r : readings) {
      if (r.contrast < lowest) {
        lowest = r.contrast;
        worst = r.label;
      }
      if (r.contrast < r.needed) {
        ++failed;
        ADD_FAILURE() << screen.name << ": " << r.label << " " << r.contrast << ":1, needs "
                      << r.needed;
      }
    }
    std::printf("contrast %-14s %2zu labels, lowest %5.2f:1 (%s)\n", screen.name, readings.size(),
                lowest, worst.c_str());
  }
  EXPECT_EQ(failed, 0);
}

TEST_F(ReadableScreensTest, TheBallAndTheObstaclesStandApartFromTheRoadInEveryColourVision) {
  c->ChangeState(S::GAME, 0);
  // A few hues of the world's cycle, each a race moment with obstacles ahead.
  const auto* camera = c->cameras.main->gameObject()->GetComponent<Engine::Camera>();
  ASSERT_NE(camera, nullptr);
  float worstBall = 1e9f, worstFigure = 1e9f;
  int measured = 0;
  for (int moment = 0; moment < 4; ++moment) {
    Frames(moment == 0 ? 150 : 240);
    if (!c->character->states.create) break;
    const std::vector<uint8_t> frame = Draw();
    auto sample = [&](glm::vec3 world) -> std::optional<glm::vec3> {
      const glm::vec3 p = camera->WorldToScreenPoint(world, {kWidth, kHeight});
      if (p.z <= 0.0f || p.x < 2 || p.y < 2 || p.x >= kWidth - 2 || p.y >= kHeight - 2)
        return std::nullopt;
      std::vector<glm::vec3> patch;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) patch.push_back(At(frame, int(p.x) + dx, int(p.y) + dy));
      return Median(patch);
    };
    const glm::vec3 ball = Corvel::Helpers::GetPosition(c->character);
    const auto ballColour = sample(ball);
    // The road around the ball, on its surface (the median of a few places, so a trail or a bot
    // over one of them does not count).
    std::vector<glm::vec3> around;
    for (float dx : {-3.0f, -2.0f, 2.0f, 3.0f})
      for (float dz : {0.0f, 2.0f})
        if (std::fabs(ball.x + dx) < 4.5f)
          if (auto p = sample(ball + glm::vec3(dx, -0.5f, dz))) around.push_back(*p);
    ASSERT_TRUE(ballColour && !around.empty());
    const std::optional<glm::vec3> road = Median(around);
    std::vector<glm::vec3> figures;
    for (const auto& [name, pool] : c->elements.figure.entries)
      for (Corvel::Node* n : pool->GetElements())
        if (n->states.create) {
          const glm::vec3 p = Corvel::Helpers::GetPosition(n);
          if (p.z > ball.z + 3.0f && p.z < ball.z + 25.0f)
            if (auto colour = sample(p + glm::vec3(0.0f, 0.5f, 0.0f))) figures.push_back(*colour);
        }
    for (const Vision& v : kVisions) {
      const float b = DeltaE(*ballColour, *road, v);
      float f = 1e9f;
      for (const glm::vec3& fig : figures) f = std::min(f, DeltaE(fig, *road, v));
      std::printf(
          "vision %-12s moment %d: ball-road dE %5.1f, nearest figure-road dE %5.1f (%zu); "
          "ball %.2f %.2f %.2f road %.2f %.2f %.2f\n",
          v.name, moment, b, figures.empty() ? 0.0f : f, figures.size(), ballColour->r,
          ballColour->g, ballColour->b, road->r, road->g, road->b);
      worstBall = std::min(worstBall, b);
      if (!figures.empty()) worstFigure = std::min(worstFigure, f);
      measured += figures.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(measured, 0) << "no obstacle came near";
  // A colour difference of 2.3 is the least an eye tells apart: the ball keeps twice that and
  // more (it also differs by its shading, rim light and trail), an obstacle four times.
  EXPECT_GE(worstBall, 5.0f) << "the ball against the road";
  EXPECT_GE(worstFigure, 10.0f) << "an obstacle against the road";
}

}  // namespace
