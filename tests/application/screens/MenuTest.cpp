// The menu's two forms and their timings, its controls and their events, the sound button that
// takes the music with it, the game-type choice; and the settings popup's independent switches.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "application/Curvature.h"
#include "application/popups/More.h"
#include "application/screens/Game.h"
#include "application/screens/Menu.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Helpers.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/Services.h"

namespace Corvel::Application::Testing {
namespace {

using Screens::Menu;
using namespace Corvel::Helpers;

// Drives the menu and the settings popup through their handlers and reads back what they leave in
// the scene, the audio and vibration switches, the storage and the recorded native calls. The
// fixture starts with the menu shown; ShowAgain leads out through a race and back to replay the
// entrance in either form. The animation tests then step the clock to chosen moments, while the
// control tests press buttons and compare states, icons and events. The switches outlive a single
// press, so each step builds on the one before it.
class MenuTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // The switches are reloaded once the fixture is set up, because the tests flip them and count
    // on known starting states.
    Sound::Reload();
    Music::Reload();
    Vibration::Reload();
  }
  Menu& menu() { return *c->screens.menu; }
  // Shows the menu afresh in the given form: out through a race and back.
  void ShowAgain(bool full) {
    // The menu takes half a second to leave, so 0.6 s lets it go completely before it is shown
    // again. The flag has to be set before the change to MENU, as the form is settled during that
    // call: the tests read it straight afterwards without running a frame.
    c->ChangeState(Controller::State::GAME, 0);
    Run(0.6);
    c->needShowMenu = full;
    c->ChangeState(Controller::State::MENU, 0);
  }
  // Calls the button's handler directly, so its position, its scale and anything drawn over it
  // play no part. The assertion leaves only this helper when the path is wrong; the calling test
  // goes on.
  void Click(const std::string& path) {
    Engine::GameObject* o = scene.Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Corvel::Entities::Button>()->OnPointerClick();
  }
  float CoverAlpha() {
    return menu().background->gameObject()->GetComponent<Engine::Image>()->color.a;
  }
  std::string Glyph(UI::Button* b) {
    return b->icon->gameObject()->GetComponent<Engine::Text>()->text;
  }
};

TEST_F(MenuTest, TheFullMenuFlashesSlidesUpItsBarAndPopsItsButtonsInTurn) {
  ShowAgain(true);
  EXPECT_TRUE(menu().other->gameObject()->activeSelf());
  EXPECT_EQ(native.Count("ReportEvent:homepage_show,,"), 2);  // once per appearance
  menu().Show();                                              // already shown: nothing more
  EXPECT_EQ(native.Count("ReportEvent:homepage_show,,"), 2);
  // The title is already in place before any time has passed, and the end of the test checks that
  // it has not moved.
  EXPECT_FLOAT_EQ(GetPositionX(menu().title), -4.0f);
  EXPECT_FLOAT_EQ(GetPositionY(menu().title), 479.0f);
  Node* shop = menu().buttons.btnShop;
  Node* sound = menu().buttons.btnSound;
  // (time since shown, cover alpha, bar y, shop scale, sound scale), with the curve's leeway.
  struct Moment {
    double t;
    float cover, bar, shop, sound;
  };
  const Moment moments[] = {{0.4, 1.0f, -300.0f, 0.0f, 0.0f},
                            {0.9, 0.0f, 0.0f, 0.5f, 0.0f},
                            {1.05, 0.0f, 0.0f, 1.0f, 0.0f},
                            {1.4, 0.0f, 0.0f, 1.0f, 1.0f}};
  double now = 0.0;
  for (const Moment& m : moments) {
    // The table holds times since the menu was shown, while Run takes a duration, so the steps are
    // the differences: 0.4, 0.5, 0.15 and 0.35 s.
    Run(m.t - now);
    now = m.t;
    EXPECT_NEAR(CoverAlpha(), m.cover, 0.05f) << m.t;
    EXPECT_NEAR(GetPositionY(menu().buttom), m.bar, 1.0f) << m.t;
    // The shop button is sampled in mid-pop, so its band is wide: at 0.9 s any scale from 0 to 1
    // passes, at 1.05 s any from 0.5 to 1.5. The sound button is sampled only at rest and gets a
    // narrow band.
    EXPECT_NEAR(GetScale(shop), m.shop, 0.5f) << m.t;
    EXPECT_NEAR(GetScale(sound), m.sound, 0.05f) << m.t;
  }
  EXPECT_FLOAT_EQ(GetPositionY(menu().title), 479.0f) << "the title stays put";
}

TEST_F(MenuTest, TheShortMenuShowsOnlyTheChoiceButStillFlashesAndHidesInHalfASecond) {
  ShowAgain(false);
  EXPECT_FALSE(menu().other->gameObject()->activeSelf());
  Run(0.3);
  EXPECT_NEAR(CoverAlpha(), 1.0f, 0.01f);
  Run(0.6);
  EXPECT_NEAR(CoverAlpha(), 0.0f, 0.01f);
  EXPECT_TRUE(Active("Canvas/Menu/GameType"));
  EXPECT_TRUE(Active("Canvas/Menu/Hint"));
  c->ChangeState(Controller::State::GAME, 0);
  // The two samples, at 0.4 s and 0.6 s, enclose the half second of the hiding.
  Run(0.4);
  EXPECT_TRUE(menu().states.create) << "still leaving";
  Run(0.2);
  EXPECT_FALSE(menu().states.create);
  EXPECT_TRUE(c->screens.game->states.create);
}

TEST_F(MenuTest, EveryControlSendsItsEvent) {
  // Lets the entrance finish first; its last buttons are at full size by 1.4 s.
  Run(1.5);
  // The order matters: the shop comes last because it leaves the menu for the store, which the
  // final check expects.
  const std::pair<const char*, const char*> controls[] = {
      {"Canvas/Menu/other/buttom/btnPraise", "ReportEvent:homepage_click,2,"},
      {"Canvas/Menu/other/BtnMore", "ReportEvent:homepage_click,3,"},
      {"Canvas/Menu/other/buttom/btnSound", "ReportEvent:homepage_click,4,"},
      {"Canvas/Menu/other/BtnTop", "ReportEvent:homepage_click,6,"},
      {"Canvas/Menu/other/buttom/btnFacebook", "ReportEvent:homepage_click,7,"},
      {"Canvas/Menu/GameType/Endless", "ReportEvent:homepage_click,8,"},
      {"Canvas/Menu/GameType/Normal", "ReportEvent:homepage_click,1,"},
      {"Canvas/Menu/other/buttom/btnShop", "ReportEvent:homepage_click,5,"},
  };
  for (const auto& [path, event] : controls) {
    Click(path);
    // A count of exactly 1 right after the click also shows that no control earlier in the list
    // sent the same event.
    EXPECT_EQ(native.Count(event), 1) << path;
  }
  EXPECT_EQ(native.Count("ShowRate"), 1);
  EXPECT_EQ(native.Count("ShowMoreGame"), 1);
  EXPECT_EQ(native.Count("OpenFacebook"), 1);
  EXPECT_EQ(c->state, Controller::State::STORE);
}

TEST_F(MenuTest, TheSoundButtonTakesTheMusicWithIt) {
  // Sound on, music off: the first press turns both off, the second both on.
  Music::ChangeState();
  ASSERT_EQ(Sound::GetState(), Sound::State::ENABLE);
  ASSERT_EQ(Music::GetState(), Music::State::DISABLE);
  UI::Button* button = menu().buttons.btnSound;
  // Three presses end with off, on and off again, so both directions are covered as well as a
  // repeat.
  for (int press = 0; press < 3; ++press) {
    menu().OnSound();
    // The two states are different enum types, so they are compared as numbers; this relies on
    // both numbering their states alike.
    EXPECT_EQ(static_cast<int>(Sound::GetState()), static_cast<int>(Music::GetState())) << press;
    const bool on = Sound::GetState() == Sound::State::ENABLE;
    EXPECT_EQ(Glyph(button),
              on ? menu().spriteButtonSoundEnabled.glyph : menu().spriteButtonSoundDisabled.glyph);
    // The stored value is inverted with respect to the usual flag: 0 means on and 1 means off.
    EXPECT_EQ(Storage::GetInt("states.sound"), on ? 0 : 1);
  }
  EXPECT_EQ(native.Count("ReportEvent:homepage_click,4,"), 3);
}

TEST_F(MenuTest, TheGameTypeChoiceMarksItselfAndTheEndlessOneGivesAnEndlessRace) {
  auto color = [](Corvel::Entities::Text* t) {
    return t->gameObject()->GetComponent<Engine::Text>()->color;
  };
  menu().OnEndless();
  EXPECT_EQ(c->gameType, Controller::GameType::ENDLESS);
  EXPECT_TRUE(menu().endlessLine->gameObject()->activeSelf());
  EXPECT_FALSE(menu().normalLine->gameObject()->activeSelf());
  EXPECT_EQ(color(menu().txtEndless), menu().selColor);
  EXPECT_EQ(color(menu().txtNormal), menu().unSelColor);
  const glm::vec2 bend = {GetPositionX(c->curvature), GetPositionY(c->curvature)};
  menu().OnEndless();  // again: rebuilt, repainted, reported, the bend left as it was
  // Choosing the type that is already selected still reports, so two calls give two events.
  EXPECT_EQ(native.Count("ReportEvent:homepage_click,8,"), 2);
  EXPECT_EQ(GetPositionX(c->curvature), bend.x);

  StartRace();
  EXPECT_EQ(c->state, Controller::State::GAME);
  EXPECT_TRUE(Active("Canvas/Game/Endless"));

  c->needShowMenu = true;
  c->ChangeState(Controller::State::MENU, 0);
  // Called without running a frame after the menu returns: the choice must take effect at once,
  // and it must undo the endless type left over from the race.
  menu().OnPlay();
  EXPECT_EQ(c->gameType, Controller::GameType::NORMAL);
  EXPECT_TRUE(menu().normalLine->gameObject()->activeSelf());
  EXPECT_EQ(color(menu().txtNormal), menu().selColor);
}

TEST_F(MenuTest, TheSettingsPopupPaintsItsSwitchesAndTogglesEachAlone) {
  Popups::More& more = *c->popups.more;
  // One switch is off before the popup opens, so the first painting has to show both kinds of
  // icon; a popup that always painted them as on would fail.
  Sound::ChangeState();  // sound off, music and vibration on
  Run(1.5);
  Click("Canvas/Menu/other/BtnSettings");
  ASSERT_TRUE(Active("Canvas/More"));
  EXPECT_EQ(Glyph(more.buttons.sound), more.sprites.soundDisable.glyph);
  EXPECT_EQ(Glyph(more.buttons.music), more.sprites.musicEnable.glyph);
  EXPECT_EQ(Glyph(more.buttons.vibration), more.sprites.vibrationEnable.glyph);

  struct Case {
    const char* path;
    int sound, music, vibration;  // the states after the press, 0 on and 1 off
  };
  // The rows build on each other, starting from sound off and the others on. Each press changes
  // one column: the sound goes on, the music off, the vibration off, and the sound off again. A
  // switch that dragged another along, as the menu's sound button does with the music, would break
  // its row.
  const Case cases[] = {{"Canvas/More/Card/Sound", 0, 0, 0},
                        {"Canvas/More/Card/Music", 0, 1, 0},
                        {"Canvas/More/Card/Vibration", 0, 1, 1},
                        {"Canvas/More/Card/Sound", 1, 1, 1}};
  for (const Case& k : cases) {
    Click(k.path);
    EXPECT_EQ(static_cast<int>(Sound::GetState()), k.sound) << k.path;
    EXPECT_EQ(static_cast<int>(Music::GetState()), k.music) << k.path;
    EXPECT_EQ(static_cast<int>(Vibration::GetState()), k.vibration) << k.path;
    EXPECT_EQ(Glyph(more.buttons.sound),
              k.sound ? more.sprites.soundDisable.glyph : more.sprites.soundEnable.glyph);
    EXPECT_EQ(Glyph(more.buttons.music),
              k.music ? more.sprites.musicDisable.glyph : more.sprites.musicEnable.glyph);
    EXPECT_EQ(Glyph(more.buttons.vibration), k.vibration ? more.sprites.vibrationDisable.glyph
                                                         : more.sprites.vibrationEnable.glyph);
    EXPECT_EQ(Glyph(menu().buttons.btnSound), k.sound ? menu().spriteButtonSoundDisabled.glyph
                                                      : menu().spriteButtonSoundEnabled.glyph)
        << k.path << ": the menu's sound button under the popup follows the switch";
  }
  // Clears the connection state first, so that only the press below can set it.
  Platform::Services::Reset();
  Click("Canvas/More/Card/Services");
  EXPECT_TRUE(Platform::Services::connections) << "the leaderboard asks the social service";
  Click("Canvas/More/Card/Close");
  // The popup is gone without a frame being run, and closing it leaves the game in the menu state
  // it was opened from.
  EXPECT_FALSE(Active("Canvas/More"));
  EXPECT_EQ(c->state, Controller::State::MENU);
}

}  // namespace
}  // namespace Corvel::Application::Testing
