// Every label of every screen, in every language, drawn with the game's fonts at the reference
// size and at the window sizes players use (the game's screen scaled to fit the window, as the
// renderer draws it): the ink of its glyphs stays inside the label's box and inside the game's
// picture, and the race display's pieces never cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Places.h"
#include "application/scene/GameScene.h"
#include "application/screens/Finish.h"
#include "engine/app/Runner.h"
#include "engine/app/ScreenFit.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/LabelGeometry.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/I18NManager.h"
#include "platform/Languages.h"
#include "platform/LocalizationText.h"

namespace {

using Corvel::Platform::I18NManager;

// Every language the content has.
std::vector<std::string> Languages() { return Corvel::Platform::Languages::Load().FallbackFirst(); }

// The whole game scene in one language, in the menu at rest, at a window size.
class LabelScene {
 public:
  LabelScene(const std::string& language, glm::ivec2 window) {
    Engine::Resources::OverrideLanguage(language);
    I18NManager::Reset();
    Engine::Prefs::Instance().OpenInMemory();
    Engine::Random::Seed(3);
    Engine::Clock::Fix(1.7e9);
    controller = Corvel::Application::SceneData::BuildGameScene(scene);
    // The window shows the game's screen scaled to fit: the labels are drawn at that scale.
    const Engine::ScreenFit fit = Engine::ScreenFit::Of(window, scene);
    picture = fit.size;
    pixels = fit.scale();
    scene.Start();
    // Past the menu's entrance, whose bottom bar slides up from below the window.
    Engine::HeadlessDriver(60, 90).Run(scene, {});
  }
  ~LabelScene() {
    Engine::Clock::Release();
    Engine::Resources::OverrideLanguage("");
    I18NManager::Reset();
  }
  // Pixels per canvas unit as drawn in the window.
  float DrawScale() const {
    return scene.Find("Canvas")->GetComponent<Engine::Canvas>()->scaleFactor() * pixels;
  }
  Engine::Scene scene;
  Corvel::Application::Controller* controller = nullptr;
  glm::ivec2 picture{0};  // the game's picture in the window, pixels
  float pixels = 1.0f;    // its pixels per pixel of the game's screen
};

// What each label may be asked to show: its translated template filled with wide numbers, and
// for the labels that code fills with words, each of those words.
std::vector<std::string> Candidates(const std::string& path, const Engine::GameObject& object,
                                    const Engine::Text& text) {
  const I18NManager& i18n = I18NManager::Instance();
  std::string base = text.text;
  if (const auto* label = object.GetComponent<Corvel::Entities::Text>()) base = label->parameter;
  if (const auto* loc = object.GetComponent<Corvel::Platform::LocalizationText>())
    base = i18n.GetValue(loc->key);
  std::vector<std::string> out{Corvel::Entities::Text::Fill(base, {"8888"})};
  auto words = [&](std::initializer_list<const char*> keys) {
    for (const char* k : keys) out.push_back(i18n.GetValue(k));
  };
  auto ends = [&](const std::string& tail) {
    return path.size() >= tail.size() &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
  };
  using Corvel::Application::PlaceOf;
  if (ends("Finish/Status")) words({"NEW RECORD", "FINISHED", "WIN", "FAILED"});
  if (ends("Msg/Banner/Text"))
    words({"Not enough props to buy in the shop", "Not enough coins",
           "Reward based video ad is not ready yet"});
  for (int n : {1, 2, 3, 4, 11, 22, 40}) {
    if (ends("Game/Position/Value")) out.push_back(PlaceOf(n).before + PlaceOf(n).number);
    if (ends("Game/Position/Index")) out.push_back(PlaceOf(n).after);
    if (ends("Finish/Normal/Position")) out.push_back(PlaceOf(n).Whole());
  }
  return out;
}

struct Box {
  glm::vec2 min{1e9f}, max{-1e9f};
  bool empty() const { return max.x < min.x; }
};

// Calls `visit(path, object, frame)` for every object below the canvas, shown or not.
template <typename Visit>
void Walk(const Engine::GameObject& object, const Engine::RectTransform::Frame& frame,
          const std::string& path, Visit& visit) {
  visit(path, object, frame);
  for (const Engine::GameObject* child : object.children())
    Walk(*child, Engine::RectTransform::ChildFrame(frame, *child), path + "/" + child->name(),
         visit);
}

class LabelFitTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    if (font.AddSystemFonts() == 0) GTEST_SKIP() << "no system fonts installed";
  }
  Engine::Gl::FontAtlas font;
};

TEST_P(LabelFitTest, EveryLabelStaysInsideItsBoxAndTheWindowInEveryLanguage) {
  const glm::ivec2 window = GetParam();
  constexpr float kTolerance = 0.75f;  // pixels: the rounding of glyph boxes
  for (const std::string& language : Languages()) {
    LabelScene s(language, window);
    const Engine::GameObject* canvasObject = s.scene.Find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    const float scale = s.DrawScale();
    int labels = 0;
    auto visit = [&](const std::string& path, const Engine::GameObject& object,
                     const Engine::RectTransform::Frame& frame) {
      auto* text = const_cast<Engine::Text*>(object.GetComponent<Engine::Text>());
      if (!text) return;
      ++labels;
      const std::string shown = text->text;
      Engine::Rect box = frame.world();
      box.min *= scale;
      box.size *= scale;
      for (const std::string& candidate : Candidates(path, object, *text)) {
        text->text = candidate;
        std::vector<Engine::Gl::Vertex> quads;
        Engine::Gl::AppendLabel(font, quads, *text, frame, scale);
        Box ink;
        for (const auto& v : quads) {
          ink.min = glm::min(ink.min, glm::vec2(v.position));
          ink.max = glm::max(ink.max, glm::vec2(v.position));
        }
        if (ink.empty()) continue;
        const std::string what = std::string(language) + " " + path + " \"" + candidate + "\"";
        EXPECT_GE(ink.min.x, box.min.x - kTolerance) << what;
        EXPECT_LE(ink.max.x, box.max().x + kTolerance) << what;
        EXPECT_GE(ink.min.y, box.min.y - kTolerance) << what;
        EXPECT_LE(ink.max.y, box.max().y + kTolerance) << what;
        EXPECT_TRUE(ink.min.x >= -kTolerance && ink.min.y >= -kTolerance &&
                    ink.max.x <= float(s.picture.x) + kTolerance &&
                    ink.max.y <= float(s.picture.y) + kTolerance)
            << what << " leaves the picture";
      }
      text->text = shown;
    };
    Walk(*canvasObject, Engine::RectTransform::RootFrame(*canvasObject), "Canvas", visit);
    EXPECT_GT(labels, 30) << language;
  }
}

// Pieces that are on screen together must not cover each other.
TEST_P(LabelFitTest, RaceDisplayPiecesDoNotOverlap) {
  const glm::ivec2 window = GetParam();
  LabelScene s("English", window);
  const Engine::GameObject* canvasObject = s.scene.Find("Canvas");
  ASSERT_NE(canvasObject, nullptr);
  std::map<std::string, Engine::Rect> rects;
  auto visit = [&](const std::string& path, const Engine::GameObject&,
                   const Engine::RectTransform::Frame& frame) { rects[path] = frame.world(); };
  Walk(*canvasObject, Engine::RectTransform::RootFrame(*canvasObject), "Canvas", visit);
  const std::pair<const char*, const char*> apart[] = {
      {"Canvas/Game/Progress", "Canvas/Task/Coins"},
      {"Canvas/Game/Position", "Canvas/Game/Progress"},
      {"Canvas/Game/Position", "Canvas/Task/Coins"},
      {"Canvas/Msg/Banner", "Canvas/Game/BtnFly"},
      {"Canvas/Msg/Banner", "Canvas/Game/FlyTime"},
      {"Canvas/Finish/Status", "Canvas/Finish/Normal/Position"},
      {"Canvas/Finish/Status", "Canvas/Finish/Endless/Distance"},
      {"Canvas/Finish/Title", "Canvas/Finish/Status"},
  };
  for (const auto& [a, b] : apart) {
    ASSERT_TRUE(rects.count(a) && rects.count(b)) << a << " / " << b;
    const Engine::Rect& ra = rects[a];
    const Engine::Rect& rb = rects[b];
    const bool overlap = ra.min.x < rb.max().x && rb.min.x < ra.max().x && ra.min.y < rb.max().y &&
                         rb.min.y < ra.max().y;
    EXPECT_FALSE(overlap) << a << " covers " << b;
  }
}

// The results' headings pop in from big to their size: drawn as the renderer draws them, every
// frame of the pop stays inside the window across, however long the word or number and however
// narrow the window, and the pop is still there (only smaller where it has to be).
TEST_P(LabelFitTest, TheResultsHeadingsPopInsideTheWindow) {
  const glm::ivec2 window = GetParam();
  constexpr float kTolerance = 0.75f;
  using GameType = Corvel::Application::Controller::GameType;
  for (const GameType type : {GameType::ENDLESS, GameType::NORMAL}) {
    LabelScene s("English", window);
    Corvel::Application::Controller* c = s.controller;
    c->gameType = type;
    c->counter->values.distance = c->counter->values.maxDistance = 123456;  // a new record
    c->counter->place = 1;
    c->state = Corvel::Application::Controller::State::NONE;
    Corvel::Application::Screens::Finish* finish = c->screens.finish;
    finish->Show();
    const float scale = s.DrawScale();
    float widest = 1.0f;  // the largest scale a heading was drawn at
    Engine::FrameHooks hooks;
    hooks.afterFrame = [&](int64_t frame) {
      for (Corvel::Node* heading : {static_cast<Corvel::Node*>(finish->texts.status),
                                    static_cast<Corvel::Node*>(finish->texts.curDistance),
                                    static_cast<Corvel::Node*>(finish->texts.position)}) {
        const Engine::GameObject* object = heading->gameObject();
        if (!object->activeInHierarchy()) continue;
        const auto frameOf = Engine::RectTransform::FrameOf(*object);
        widest = std::max(widest, frameOf.scale.x);
        std::vector<Engine::Gl::Vertex> quads;
        Engine::Gl::AppendLabel(font, quads, *object->GetComponent<Engine::Text>(), frameOf, scale);
        for (const auto& v : quads)
          ASSERT_TRUE(v.position.x >= -kTolerance && v.position.x <= s.picture.x + kTolerance)
              << object->name() << " \"" << object->GetComponent<Engine::Text>()->text
              << "\" leaves the window at frame " << frame << " (scale " << frameOf.scale.x << ")";
      }
    };
    Engine::HeadlessDriver(60, 60).Run(s.scene, hooks);
    EXPECT_GT(widest, 1.05f) << "the headings still pop";
  }
}

// A refusal can come up over any screen (and stays up while the player moves on to the next), so
// the message banner must leave every button of every screen free to press. A button inside a
// scrolled list counts as far as the list's visible window reaches; a press area filling the whole
// window (the pause's "tap to go on") is under everything and is left out.
TEST_P(LabelFitTest, TheMessageBannerCoversNoButton) {
  LabelScene s("English", GetParam());
  const Engine::GameObject* canvasObject = s.scene.Find("Canvas");
  ASSERT_NE(canvasObject, nullptr);
  const Engine::Rect whole = Engine::RectTransform::RootFrame(*canvasObject).world();
  const std::string banner = "Canvas/Msg/Banner";
  std::map<std::string, Engine::Rect> buttons;
  std::vector<std::pair<std::string, Engine::Rect>> masks;  // the visible windows of lists
  auto visit = [&](const std::string& path, const Engine::GameObject& object,
                   const Engine::RectTransform::Frame& frame) {
    Engine::Rect r = frame.world();
    if (object.GetComponent<Engine::RectMask>()) masks.emplace_back(path + "/", r);
    if (!object.GetComponent<Corvel::Entities::Button>()) return;
    for (const auto& [prefix, m] : masks)
      if (path.compare(0, prefix.size(), prefix) == 0) {
        const glm::vec2 lo = glm::max(r.min, m.min), hi = glm::min(r.max(), m.max());
        r = {lo, glm::max(hi - lo, glm::vec2(0.0f))};
      }
    buttons[path] = r;
  };
  Walk(*canvasObject, Engine::RectTransform::RootFrame(*canvasObject), "Canvas", visit);
  ASSERT_TRUE(buttons.count(banner));
  const Engine::Rect b = buttons[banner];
  EXPECT_TRUE(b.min.x >= whole.min.x && b.min.y >= whole.min.y && b.max().x <= whole.max().x &&
              b.max().y <= whole.max().y)
      << "the banner leaves the window";
  ASSERT_GT(buttons.size(), 40u);
  for (const auto& [path, r] : buttons) {
    if (path == banner || r.size.x <= 0.0f || r.size.y <= 0.0f) continue;
    if (r.size.x >= whole.size.x && r.size.y >= whole.size.y) continue;
    const bool overlap =
        b.min.x < r.max().x && r.min.x < b.max().x && b.min.y < r.max().y && r.min.y < b.max().y;
    EXPECT_FALSE(overlap) << "the banner covers " << path;
  }
}

// No label of a screen runs into a button of that screen that it does not belong to, in any
// language: a long translation shrinks inside its box instead of running under a round button,
// and a popup's title leaves its close button clear. Boxes are compared as drawn (the label's ink,
// the button's rectangle, a list's button as far as the list shows it), with a gap of a few
// pixels; a press area filling the window is under everything and left out.
TEST_P(LabelFitTest, NoLabelRunsIntoAnotherButtonOfItsScreen) {
  const glm::ivec2 window = GetParam();
  for (const std::string& language : Languages()) {
    LabelScene s(language, window);
    const Engine::GameObject* canvasObject = s.scene.Find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    const float scale = s.DrawScale();
    const Engine::Rect whole = Engine::RectTransform::RootFrame(*canvasObject).world();
    const float gap = 1.0f;  // pixels between a label's ink and a button
    std::map<std::string, Box> buttons;
    std::vector<std::pair<std::string, Engine::Rect>> masks;
    struct Label {
      std::string path, what;
      Box ink;
    };
    std::vector<Label> labels;
    auto visit = [&](const std::string& path, const Engine::GameObject& object,
                     const Engine::RectTransform::Frame& frame) {
      Engine::Rect r = frame.world();
      if (object.GetComponent<Engine::RectMask>()) masks.emplace_back(path + "/", r);
      if (object.GetComponent<Corvel::Entities::Button>() &&
          !(r.size.x >= whole.size.x && r.size.y >= whole.size.y)) {
        for (const auto& [prefix, m] : masks)
          if (path.compare(0, prefix.size(), prefix) == 0) {
            const glm::vec2 lo = glm::max(r.min, m.min), hi = glm::min(r.max(), m.max());
            r = {lo, glm::max(hi - lo, glm::vec2(0.0f))};
          }
        if (r.size.x > 0.0f && r.size.y > 0.0f) buttons[path] = {r.min * scale, r.max() * scale};
      }
      // The translated labels: their length is the translator's.
      auto* text = const_cast<Engine::Text*>(object.GetComponent<Engine::Text>());
      if (!text || !object.GetComponent<Corvel::Platform::LocalizationText>()) return;
      const std::string shown = text->text;
      for (const std::string& candidate : Candidates(path, object, *text)) {
        text->text = candidate;
        std::vector<Engine::Gl::Vertex> quads;
        Engine::Gl::AppendLabel(font, quads, *text, frame, scale);
        Box ink;
        for (const auto& v : quads) {
          ink.min = glm::min(ink.min, glm::vec2(v.position));
          ink.max = glm::max(ink.max, glm::vec2(v.position));
        }
        if (!ink.empty()) labels.push_back({path, candidate, ink});
      }
      text->text = shown;
    };
    Walk(*canvasObject, Engine::RectTransform::RootFrame(*canvasObject), "Canvas", visit);
    ASSERT_GT(buttons.size(), 20u);
    auto screenOf = [](const std::string& path) {
      const size_t second = path.find('/', path.find('/') + 1);
      return path.substr(0, second);
    };
    // Pairs never shown together: the store's tabs, and the alternatives of one place.
    const std::pair<const char*, const char*> alternatives[] = {
        {"Canvas/Store/tabStore/", "Canvas/Store/tabItem/"},
        {"Canvas/Promotion/Panel/Buttons/Tomorrow", "Canvas/Promotion/Panel/Buttons/Claim"},
        {"Canvas/Finish/Buttons/Start", "Canvas/Finish/Buttons/Restart"},
    };
    auto apart = [&alternatives](const std::string& a, const std::string& b) {
      for (const auto& [x, y] : alternatives)
        if ((a.rfind(x, 0) == 0 && b.rfind(y, 0) == 0) ||
            (a.rfind(y, 0) == 0 && b.rfind(x, 0) == 0))
          return true;
      return false;
    };
    for (const Label& l : labels) {
      for (const auto& [path, b] : buttons) {
        if (screenOf(path) != screenOf(l.path) || apart(path, l.path)) continue;
        if (l.path.compare(0, path.size() + 1, path + "/") == 0) {
          // Its own button: the caption keeps clear of the button's edges.
          const float margin = 4.0f * scale;
          EXPECT_TRUE(l.ink.min.x >= b.min.x + margin && l.ink.max.x <= b.max.x - margin)
              << language << " " << l.path << " \"" << l.what << "\" fills its button";
          continue;
        }
        const bool near = l.ink.min.x < b.max.x + gap && b.min.x - gap < l.ink.max.x &&
                          l.ink.min.y < b.max.y + gap && b.min.y - gap < l.ink.max.y;
        EXPECT_FALSE(near) << language << " " << l.path << " \"" << l.what << "\" runs into "
                           << path;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LabelFitTest,
                         ::testing::Values(glm::ivec2(750, 1334), glm::ivec2(540, 960),
                                           glm::ivec2(1080, 1920), glm::ivec2(1280, 720)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
