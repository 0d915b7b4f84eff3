// The menu's layout: the cover that flashes over the screen, the game-type choice under the title
// (normal and endless side by side, the daily challenge below them),
// the pulsing hint that a touch starts the race, and (in the full menu only) the title, the small
// buttons on the left (leaderboard, more games, settings, daily calendar) and the bottom bar with
// the store, the social page, the rating and the sound switch.
#include "application/screens/Layouts.h"
#include "application/screens/Menu.h"
#include "application/ui/Application.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/app/Button.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;

UI::Icon LoadIcon(const ContentReader& entry) {
  UI::Icon icon;
  icon.glyph = entry.String("icon");
  if (icon.glyph.empty()) entry["icon"].Fail("expected a glyph");
  icon.color = entry.Color("color");
  return icon;
}

void LayOutMenu(Engine::Scene& scene, Screens::Menu& menu, const ContentReader& ui) {
  if (menu.background) return;  // laid out already
  Engine::GameObject* root = menu.gameObject();
  Screens::Menu* m = &menu;

  Node* choice = Group(scene, "GameType", root, ui["gameType"]);
  Engine::GameObject* row = choice->gameObject();
  Corvel::Entities::Button* normal =
      Press(scene, "Normal", row, ui["normal"], [m] { m->OnPlay(); });
  Corvel::Entities::Button* endless =
      Press(scene, "Endless", row, ui["endless"], [m] { m->OnEndless(); });
  menu.txtNormal = Label(scene, "Text", normal->gameObject(), ui["txtNormal"]);
  menu.txtEndless = Label(scene, "Text", endless->gameObject(), ui["txtEndless"]);
  Corvel::Entities::Button* daily = Press(scene, "Daily", row, ui["daily"], [m] { m->OnDaily(); });
  menu.txtDaily = Label(scene, "Text", daily->gameObject(), ui["txtDaily"]);
  menu.normalLine = Picture(scene, "Line", normal->gameObject(), ui["normalLine"]);
  menu.endlessLine = Picture(scene, "Line", endless->gameObject(), ui["endlessLine"]);
  menu.dailyLine = Picture(scene, "Line", daily->gameObject(), ui["dailyLine"]);
  menu.selColor = ui.Color("selColor");
  menu.unSelColor = ui.Color("unSelColor");

  menu.hint = Group(scene, "Hint", root, ui["hint"]);
  Label(scene, "Text", menu.hint->gameObject(), ui["hintText"]);
  Label(scene, "Finger", menu.hint->gameObject(), ui["hintIcon"]);

  menu.other = Group(scene, "other", root, ui["other"]);
  Engine::GameObject* other = menu.other->gameObject();
  menu.title = Label(scene, "title", other, ui["title"]);
  menu.title->gameObject()->AddComponent<Engine::CanvasGroup>();
  menu.side = UI::ControlRow(UI::ControlRow::Pack::FromStart);  // a layout made again starts anew
  menu.bar = UI::ControlRow(UI::ControlRow::Pack::Centred);
  menu.side.Add(Press(scene, "BtnTop", other, ui["top"], [m] { m->OnTop(); }));
  menu.side.Add(AppPress(scene, "BtnMore", other, ui["more"], [m] { m->OnMore(); }));
  menu.side.Add(Press(scene, "BtnSettings", other, ui["settings"], [m] { m->OnSettings(); }));
  menu.side.Add(Press(scene, "BtnCalendar", other, ui["calendar"], [m] { m->OnCalendar(); }));

  menu.buttom = Group(scene, "buttom", other, ui["buttom"]);
  Engine::GameObject* bar = menu.buttom->gameObject();
  menu.buttons.btnShop = Press(scene, "btnShop", bar, ui["shop"], [m] { m->OnShop(); });
  menu.buttons.btnFacebook =
      Press(scene, "btnFacebook", bar, ui["facebook"], [m] { m->OnFacebook(); });
  menu.buttons.btnPraise = Press(scene, "btnPraise", bar, ui["praise"], [m] { m->OnRate(); });
  menu.buttons.btnSound = IconPress(scene, "btnSound", bar, ui["sound"], [m] { m->OnSound(); });
  for (Node* b :
       {static_cast<Node*>(menu.buttons.btnShop), static_cast<Node*>(menu.buttons.btnFacebook),
        static_cast<Node*>(menu.buttons.btnPraise), static_cast<Node*>(menu.buttons.btnSound)})
    menu.bar.Add(b);
  menu.spriteButtonSoundEnabled = LoadIcon(ui["soundEnabled"]);
  menu.spriteButtonSoundDisabled = LoadIcon(ui["soundDisabled"]);

  // Made last so it flashes over everything of the menu; the pointer passes through it.
  menu.background = Picture(scene, "background", root, ui["background"]);
  // Clear until the menu first flashes it (kept on, so its node is awake for the first fade).
  menu.background->gameObject()->GetComponent<Engine::Image>()->color.a = 0.0f;
}

}  // namespace Corvel::Application::SceneData
