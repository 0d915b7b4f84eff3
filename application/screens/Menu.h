#pragma once
// The main menu over the waiting track. Its controls pick the game type (normal, endless or the
// daily challenge), open the store and the
// settings, switch the sound and reach the platform services; a press on the play area itself
// belongs to the touch control, which starts the race.
//
// Two forms: the full menu (title, bottom bar and its buttons, with an entrance animation) and the
// short one (only the game-type choice), shown after the finish screen's next-race and restart
// buttons so the next race can start at once. Both flash a cover that fades out, and both show a
// pulsing hint that a touch starts the race.
#include <glm/glm.hpp>
#include <string>

#include "application/ui/ControlRow.h"
#include "framework/app/Button.h"
#include "framework/app/Screen.h"

namespace Corvel::Entities {
class Button;
class Text;
}  // namespace Corvel::Entities

namespace Corvel::Application::Screens {

class Menu : public Screen {
 public:
  struct Buttons {
    Corvel::Entities::Button* btnShop = nullptr;
    Corvel::Entities::Button* btnFacebook = nullptr;
    Corvel::Entities::Button* btnPraise = nullptr;
    UI::Button* btnSound = nullptr;
  };

  std::string ClassName() const override { return "Menu"; }

  bool CustomShow() override;
  bool CustomHide() override;
  void OnShow() override;
  void OnHide() override;
  virtual void OnRate();
  virtual void OnTop();
  virtual void OnMore();
  virtual void OnPlay();
  virtual void OnEndless();
  // The daily challenge: today's track.
  virtual void OnDaily();
  virtual void OnShop();
  virtual void OnSound();
  virtual void OnFacebook();
  // The settings control: opens the settings popup.
  virtual void OnSettings();
  // The calendar control: opens the daily calendar (today's reward, or the week so far).
  virtual void OnCalendar();
  void UpdateButtonsStates();
  void UpdateGameType();
  // Leaves out the links that lead nowhere (see UI::ControlRow).
  void UpdateLinks();
  // A menu still leaving (a race left within its first half second) is taken down at once,
  // without running what its leaving would have started, so that Show brings it in anew.
  void StopHiding();

  Buttons buttons;
  UI::Icon spriteButtonSoundEnabled, spriteButtonSoundDisabled;
  Node* normalLine = nullptr;
  Node* endlessLine = nullptr;
  Node* dailyLine = nullptr;
  Corvel::Entities::Text* txtNormal = nullptr;
  Corvel::Entities::Text* txtEndless = nullptr;
  Corvel::Entities::Text* txtDaily = nullptr;
  glm::vec4 selColor{1.0f};
  glm::vec4 unSelColor{1.0f, 1.0f, 1.0f, 0.6f};
  Node* background = nullptr;  // the cover that flashes in and fades out
  Node* other = nullptr;       // title and bottom bar: the full menu only
  Node* title = nullptr;
  Node* buttom = nullptr;  // the bottom bar
  Node* hint = nullptr;    // "tap to play", pulsing
  // The bottom bar (shop, social page, rating, sound) and the column on the left (leaderboard,
  // more games, settings, calendar): a link that leads nowhere on this platform is left out.
  UI::ControlRow bar{UI::ControlRow::Pack::Centred};
  UI::ControlRow side{UI::ControlRow::Pack::FromStart};

 private:
  void Entrance();
  bool hiding_ = false;  // the exit animation is playing
};

}  // namespace Corvel::Application::Screens
