// Buttons: pointer events, scale animations, enabled and disabled looks, the held-pointer move
// events and the first-frame rule for buttons that share their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/app/Button.h"
#include "framework/audio/Sound.h"
#include "framework/entities/ButtonSounds.h"
#include "framework/screens/Screen.h"

namespace {

using Corvel::Entities::Button;
using Engine::PointerEventData;
using Engine::PointerEventKind;

constexpr double kStep = 0.02;  // one physics step per frame

// Builds a button that has already been through its first frame, with handlers that record their
// names in a shared log. Tests read the log to see which events got through and in what order.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GameObject* o = scene.CreateObject("button");
    rect = o->AddComponent<Engine::RectTransform>();
    image = o->AddComponent<Engine::Image>();
    // Set before the scene starts, because the button takes the sprite it finds at wake-up as its
    // enabled look.
    image->sprite = enabledLook;
    button = o->AddComponent<Button>();
    // A button alone on its object is deactivated in its first frame unless this is set, as the
    // last test in this namespace shows.
    button->autocreate = true;
    button->sprites.onDisabled = disabledLook;
    button->pointerDown.push_back([this] { log.push_back("down"); });
    button->pointerUp.push_back([this] { log.push_back("up"); });
    button->pointerClick.push_back([this] { log.push_back("click"); });
    button->pointerMove.push_back([this] { log.push_back("move"); });
    scene.Start();
    Frame();
  }
  void Frame() { scene.Frame(kStep); }
  // Runs whole frames; the tiny slack keeps accumulated rounding error from adding an extra one.
  void Run(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kStep) Frame();
  }
  float Scale() const { return button->gameObject()->transform().localScale().x; }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& l : log) n += l == what;
    return n;
  }

  Engine::SpritePtr enabledLook = Engine::Sprite::Make("on", {120, 60});
  Engine::SpritePtr disabledLook = Engine::Sprite::Make("off", {80, 40});
  Engine::Scene scene;
  Engine::RectTransform* rect = nullptr;
  Engine::Image* image = nullptr;
  Button* button = nullptr;
  std::vector<std::string> log;
  PointerEventData data;
};

// The enter, exit and select calls add nothing to the log, since the fixture registers no handlers
// for them; they are there to show that they leave the other lists alone.
TEST_F(ButtonTest, EventsRunTheirHandlerListsWhileInteractable) {
  button->OnPointerDown(data);
  EXPECT_TRUE(button->active);
  button->OnPointerUp(data);
  EXPECT_FALSE(button->active);
  button->OnPointerClick(data);
  button->OnPointerEnter(data);
  button->OnPointerExit(data);
  button->OnSelect(data);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
  // Code may simulate an event through the parameterless handlers.
  button->OnPointerClick();
  EXPECT_EQ(log.back(), "click");
}

TEST_F(ButtonTest, PressShrinksReleaseRestoresAndANewPressRestartsTheAnimation) {
  button->scale.onPointerDown = {0.9, 0.1};
  button->scale.onPointerUp = {1.0, 0.1};
  button->OnPointerDown(data);
  Run(0.2);
  EXPECT_FLOAT_EQ(Scale(), 0.9f);
  button->OnPointerUp(data);
  Run(0.2);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);

  button->OnPointerDown(data);
  // Two frames cover 0.04 of the 0.1 seconds, so the scale is caught between 1.0 and 0.9.
  Run(0.04);
  const float midway = Scale();
  EXPECT_LT(midway, 1.0f);
  EXPECT_GT(midway, 0.9f);
  // Holding the pointer keeps the press animation available for inspection after the release has
  // replaced it under the same key.
  Engine::TweenPtr press = button->GetTween(Button::kScaleTween);
  ASSERT_TRUE(press);
  button->OnPointerUp(data);  // before the press animation ends
  EXPECT_FALSE(press->IsPlaying()) << "the press animation is stopped";
  Engine::TweenPtr release = button->GetTween(Button::kScaleTween);
  ASSERT_TRUE(release);
  EXPECT_NE(release, press);
  Frame();
  EXPECT_GT(Scale(), midway) << "the release animation starts from where the press stopped";
  Run(0.2);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// A target of 0 counts as "not set" rather than as shrinking to nothing, so no tween is made even
// though a duration is given.
TEST_F(ButtonTest, ZeroScaleMeansNoAnimation) {
  button->scale.onPointerClick = {0.0, 0.5};
  button->OnPointerClick(data);
  EXPECT_FALSE(button->GetTween(Button::kScaleTween));
  Run(0.1);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// While disabled, pointer down and up still update the active flag, but handlers and scale
// animations are skipped. Tracking the flag matters when a button is enabled again under a held
// pointer.
TEST_F(ButtonTest, DisabledButtonShowsItsDisabledLookAndOnlyTracksThePointer) {
  // A strong scale of 0.5 is set so that an animation that ran by mistake would be plain in the
  // scale check below.
  button->scale.onPointerDown = {0.5, 0.1};
  button->DisableInteractions();
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(image->sprite, disabledLook);
  EXPECT_EQ(rect->sizeDelta, glm::vec2(80, 40)) << "resized to the sprite's natural size";

  button->OnPointerDown(data);
  EXPECT_TRUE(button->active);
  Run(0.2);
  button->OnPointerClick(data);
  button->OnMove();
  EXPECT_TRUE(log.empty()) << "no handler ran";
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  button->OnPointerUp(data);
  EXPECT_FALSE(button->active);

  button->EnableInteractions();
  EXPECT_EQ(image->sprite, enabledLook) << "the look it had at wake-up";
  EXPECT_EQ(rect->sizeDelta, glm::vec2(120, 60));
}

// Returning to the disabled look in the third row shows that enabling the button does not lose
// either sprite.
TEST_F(ButtonTest, SetInteractionsPicksTheMatchingLook) {
  struct Case {
    bool state;
    Engine::SpritePtr look;
  };
  const Case cases[] = {{false, disabledLook}, {true, enabledLook}, {false, disabledLook}};
  for (const Case& c : cases) {
    button->SetInteractions(c.state);
    EXPECT_EQ(button->IsInteractable(), c.state);
    EXPECT_EQ(image->sprite, c.look);
  }
}

// Five steps give five moves, three steps while disabled add none, and two after enabling make
// seven. No new press is needed in between, because the button still counts as held.
TEST_F(ButtonTest, HeldButtonFiresMoveOncePerPhysicsStep) {
  button->OnPointerDown(data);
  Run(5 * kStep);
  EXPECT_EQ(Count("move"), 5);
  button->DisableInteractions();  // held but no longer interactable
  Run(3 * kStep);
  EXPECT_EQ(Count("move"), 5);
  button->EnableInteractions();
  Run(2 * kStep);
  EXPECT_EQ(Count("move"), 7);
  button->OnPointerUp(data);
  Run(3 * kStep);
  EXPECT_EQ(Count("move"), 7);
}

// The button is not pressed here, so no move comes from the held-pointer path. The flag gates both
// the question the input system asks and the drag handler itself.
TEST_F(ButtonTest, DragsReachTheButtonOnlyWhenAskedFor) {
  EXPECT_FALSE(button->WantsPointerEvent(PointerEventKind::Drag));
  EXPECT_TRUE(button->WantsPointerEvent(PointerEventKind::Down));
  button->OnPointerDrag(data);
  EXPECT_EQ(Count("move"), 0);
  button->moveOnDrag = true;
  EXPECT_TRUE(button->WantsPointerEvent(PointerEventKind::Drag));
  button->OnPointerDrag(data);
  EXPECT_EQ(Count("move"), 1);
}

// The handlers run from the list as it stood when the click arrived, so "after" is still logged
// although the list was emptied before it. The change shows at the next click, which finds nothing
// to run. Iterating over the live list would break here, as clear() destroys the handler being
// executed.
TEST_F(ButtonTest, AHandlerMayRebindTheListItRunsFrom) {
  button->pointerClick.push_back([this] { button->pointerClick.clear(); });
  button->pointerClick.push_back([this] { log.push_back("after"); });
  button->OnPointerClick();
  EXPECT_EQ(log, (std::vector<std::string>{"click", "after"}));
  button->OnPointerClick();
  EXPECT_EQ(log.size(), 2u);
}

// A click plays the button's own sound when it has one, else the scene's shared click, and only
// for a button that does something; the sound switch silences both.
TEST_F(ButtonTest, AClickPlaysItsOwnSoundElseTheScenesSharedClick) {
  // The sound switch is kept in the preferences, so a store is opened and the switch reloaded
  // before the first click is tried.
  Engine::Prefs::Instance().OpenInMemory();
  Corvel::Sound::Reload();
  // One voice with default settings is enough, since the test looks at whether a source plays and
  // not at how it sounds.
  const Engine::SynthVoice tick[] = {{}};
  auto source = [this, &tick](const char* name) {
    auto* s = scene.CreateObject(name)->AddComponent<Engine::AudioSource>();
    s->clip = Engine::ClipSynth().Make(name, tick);
    return s;
  };
  Engine::AudioSource* shared = source("shared");
  Engine::AudioSource* own = source("own");
  // Both sources are stopped first, so a sound left from the previous click is not taken for a new
  // one. The names are joined, so playing both at once would give "sharedown" and match none of
  // the expectations.
  auto clickHeard = [&] {
    shared->Stop();
    own->Stop();
    button->OnPointerClick(data);
    return std::string(shared->isPlaying() ? "shared" : "") + (own->isPlaying() ? "own" : "");
  };

  EXPECT_EQ(clickHeard(), "") << "a scene without shared sounds";
  // Added after the button has woken, which means the shared click must be looked up at click time
  // rather than remembered from wake-up.
  scene.AddSystem<Corvel::Entities::ButtonSounds>()->click = shared;
  EXPECT_EQ(clickHeard(), "shared");
  button->audio.onPointerClick = own;
  EXPECT_EQ(clickHeard(), "own");
  button->audio.onPointerClick = nullptr;
  Corvel::Sound::ChangeState();  // off
  EXPECT_EQ(clickHeard(), "");
  Corvel::Sound::ChangeState();  // on
  // The switch is on and a shared click exists at this point, so the missing handlers are what
  // keeps this click silent.
  button->pointerClick.clear();
  EXPECT_EQ(clickHeard(), "") << "a button that does nothing makes no sound";
  Engine::Prefs::Instance().OpenInMemory();
  Corvel::Sound::Reload();
}

// With both components present, the renderer's sprite becomes the enabled look and is later
// written to both, so the image ends up with a sprite it did not start with.
TEST(ButtonLook, SpriteRendererLookWinsOverTheImageAndDisabledBeforeWakeShowsAtWake) {
  Engine::Scene scene;
  Engine::SpritePtr imageLook = Engine::Sprite::Make("image", {10, 10});
  Engine::SpritePtr rendererLook = Engine::Sprite::Make("renderer", {20, 20});
  Engine::SpritePtr off = Engine::Sprite::Make("off", {30, 30});
  Engine::GameObject* o = scene.CreateObject("b");
  o->AddComponent<Engine::Image>()->sprite = imageLook;
  auto* renderer = o->AddComponent<Engine::SpriteRenderer>();
  renderer->sprite = rendererLook;
  auto* button = o->AddComponent<Corvel::Application::UI::Button>();
  button->sprites.onDisabled = off;
  // Set before the scene starts, so no call to DisableInteractions is involved; waking up has to
  // apply the disabled sprite by itself.
  button->interactable = false;
  scene.Start();
  EXPECT_EQ(button->sprites.onEnabled, rendererLook);
  EXPECT_EQ(renderer->sprite, off);
  button->EnableInteractions();
  EXPECT_EQ(renderer->sprite, rendererLook);
  EXPECT_EQ(o->GetComponent<Engine::Image>()->sprite, rendererLook);
}

// The first frame: a button alone on its object decides like any node; one that shares its
// object with another node (a screen) leaves the object to that node.
TEST(ButtonBegin, OnlyALoneButtonRunsTheNodeStartStep) {
  // In the two shared rows the button's own autocreate is set opposite to the screen's, so the
  // outcome reveals which of the two decided whether the object stays active.
  struct Case {
    const char* what;
    bool withScreen;
    bool screenAutocreate;
    bool buttonAutocreate;
    bool activeAfter;
  };
  const Case cases[] = {
      {"lone button", false, false, false, false},
      {"lone autocreate button", false, false, true, true},
      {"with an autocreate screen", true, true, false, true},
      {"with a screen that hides itself", true, false, true, false},
  };
  for (const Case& c : cases) {
    Engine::Scene scene;
    Engine::GameObject* o = scene.CreateObject("b");
    if (c.withScreen) o->AddComponent<Corvel::Screens::Screen>()->autocreate = c.screenAutocreate;
    auto* button = o->AddComponent<Button>();
    button->autocreate = c.buttonAutocreate;
    // A single frame is enough to reach the decision; the scene is not started separately.
    scene.Frame(kStep);
    EXPECT_EQ(o->activeSelf(), c.activeAfter) << c.what;
    // The create state staying false shows that the button skipped the step altogether, rather
    // than running it and happening to agree with the screen.
    if (c.withScreen) {
      EXPECT_FALSE(button->states.create) << c.what;
    }
  }
}

}  // namespace
