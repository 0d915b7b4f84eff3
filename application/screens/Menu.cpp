/*
 * Moves the menu in and out and turns its controls into controller and platform calls. CustomShow
 * puts the parts at their starting places and, for the full menu, leaves the animation to Entrance
 * half a second later. CustomHide plays the way out and takes the screen down when its own half
 * second ends; hiding_ is true in between, and StopHiding uses it to cut that exit short. The
 * game-type handlers pass the choice to the controller, and UpdateGameType repaints the choices
 * from controller->gameType.
 */
#include "application/screens/Menu.h"

#include "application/Controller.h"
#include "application/Curvature.h"
#include "application/popups/More.h"
#include "application/screens/ScreenHelpers.h"
#include "application/screens/SoundSwitch.h"
#include "application/ui/Application.h"
#include "framework/Helpers.h"
#include "framework/Motion.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsEvents.h"
#include "platform/Media.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;
using Platform::AdsManager;
using Platform::AnalyticsEvents;

bool Menu::CustomShow() {
  if (background) {
    SetActive(background, true);
    // With less motion the white cover does not flash: the waiting track is laid anew unseen
    // behind a cover that is already clear.
    SetFade(background, Motion::Less() ? 0.0 : 1.0);
    background->Sequence({Delay(background, 0.5), Fade(background, 0.2, 0.0)});
  }
  if (controller->needShowMenu) {
    SetActive(other, true);
    if (title) {
      // An earlier exit leaves the title faded to 0 and the bar at -320, so both need resetting
      // before Entrance; the bar then waits at -300, below its resting place at 0.
      SetPosition(title, -4.0, 479.0);
      SetFade(title, 1.0);
    }
    if (buttom) SetPosition(buttom, -4.0, -300.0);
    for (Node* b : {static_cast<Node*>(buttons.btnShop), static_cast<Node*>(buttons.btnFacebook),
                    static_cast<Node*>(buttons.btnPraise), static_cast<Node*>(buttons.btnSound)})
      if (b) SetScale(b, 0.0);
    Sequence({Delay(this, 0.5), Tweener_Misc::Finish(this, [this] { Entrance(); })});
  } else {
    SetActive(other, false);
  }
  AdsManager::Instance().HideBanner();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageShow());
  UpdateButtonsStates();
  UpdateGameType();
  UpdateLinks();
  return false;
}

// The bar takes 0.3 s to rise and the first button starts growing as it arrives. The others follow
// 0.1 s apart, so the last is full size after 0.6 + 0.2 = 0.8 s, 1.3 s after CustomShow.
void Menu::Entrance() {
  if (buttom) buttom->Sequence({Move(buttom, 0.3, 0.0, 0.0, 0.0)});
  const struct {
    Node* button;
    double wait;
  } pops[] = {{buttons.btnShop, 0.3},
              {buttons.btnFacebook, 0.4},
              {buttons.btnPraise, 0.5},
              {buttons.btnSound, 0.6}};
  for (const auto& pop : pops)
    if (pop.button)
      pop.button->Sequence({Delay(pop.button, pop.wait), Scale(pop.button, 0.2, 1.0)});
}

void Menu::OnShow() {
  Screen::OnShow();
  // The hint breathes while the menu waits for the touch that starts the race.
  if (hint) {
    // The yoyo loop has no end of its own. A repeated show has to stop it and go back to scale 1,
    // or the new pulse would start from whatever size the old one had reached.
    hint->StopTweens();
    SetScale(hint, 1.0);
    hint->Sequence({Scale(hint, 0.6, 1.12), Loops(hint, LoopType::Yoyo)});
  }
}

bool Menu::CustomHide() {
  hiding_ = true;
  if (other && other->gameObject()->activeSelf()) {
    if (title) title->Sequence({Fade(title, 0.5, 0.0)});
    if (buttom) buttom->Sequence({Move(buttom, 0.3, 0.0, -320.0, 0.0)});
  }
  // The wait matches the title's 0.5 s fade and outlasts the bar's 0.3 s move, so Destroy comes
  // after both. The short menu waits just as long with neither moving.
  Sequence({Delay(this, 0.5), Tweener_Misc::Finish(this, [this] {
              hiding_ = false;
              OnHide();
              Destroy(true);
            })});
  return true;
}

void Menu::OnHide() { Screen::OnHide(); }

void Menu::StopHiding() {
  if (!hiding_) return;
  hiding_ = false;
  // The pending exit sequence has to go before Destroy: its callback would otherwise run OnHide
  // and Destroy later, on a menu that may be showing again.
  StopTweens();
  for (Node* part : {title, buttom})
    if (part && part->states.create) part->StopTweens();
  hideAction = nullptr;
  Destroy(true);
}

void Menu::OnPlay() {
  controller->ChangeGameType(Controller::GameType::NORMAL);
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepagePlay());
  UpdateGameType();
  if (controller->curvature) controller->curvature->OnMenu();
}

void Menu::OnEndless() {
  controller->ChangeGameType(Controller::GameType::ENDLESS);
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageEndless());
  UpdateGameType();
}

void Menu::OnDaily() {
  controller->ChangeGameType(Controller::GameType::DAILY);
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageDaily());
  UpdateGameType();
}

void Menu::OnShop() {
  controller->ChangeState(Controller::State::STORE, 0);
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageStore());
}

void Menu::OnSound() {
  ToggleSoundWithMusic();  // music follows the sound switch, so the two always end equal
  UpdateButtonsStates();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageSound());
}

void Menu::OnRate() {
  AdsManager::Instance().Rate();
  Platform::Media::OpenRate();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageRate());
}

void Menu::OnTop() {
  AdsManager::Instance().ShowLeaderboard();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageLeaderboard());
}

void Menu::OnMore() {
  AdsManager::Instance().ShowMoreGame();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageMore());
}

void Menu::OnFacebook() {
  AdsManager::Instance().OpenFacebook();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::HomepageSocial());
}

void Menu::OnSettings() {
  if (controller->popups.more) controller->popups.more->Show();
}

void Menu::OnCalendar() {
  if (controller->screens.promotion) controller->ChangeState(Controller::State::PROMOTION, 0);
}

void Menu::UpdateLinks() {
  using Platform::Media;
  // The flags go by position, in the order the layout added the controls: shop, Facebook, rating,
  // sound; then for the side column leaderboard, more games, settings, calendar. Reordering them
  // there means reordering the flags here.
  bar.Show({true, Media::CanOpen("facebook"), Media::CanOpen("rate"), true});
  side.Show({true, UI::Application::Available(), true, true});
}

void Menu::UpdateButtonsStates() {
  PaintSoundButton(buttons.btnSound, spriteButtonSoundEnabled, spriteButtonSoundDisabled);
}

void Menu::UpdateGameType() {
  const Controller::GameType type = controller->gameType;
  const struct {
    Node* line;
    Corvel::Entities::Text* text;
    bool selected;
  } choices[] = {{normalLine, txtNormal, type == Controller::GameType::NORMAL},
                 {endlessLine, txtEndless, type == Controller::GameType::ENDLESS},
                 {dailyLine, txtDaily, type == Controller::GameType::DAILY}};
  // At most one choice matches the type, so marking the new one also clears the line and colour of
  // the one before.
  for (const auto& c : choices) {
    SetActive(c.line, c.selected);
    if (c.text) SetColor(c.text, c.selected ? selColor : unSelColor);
  }
}

}  // namespace Corvel::Application::Screens
