// The settings popup's layout: a dimmed backdrop that keeps the pointer off what lies below, a
// card with the title and the close control, the four switches (each with its state icon), and a
// row with the two social pages and the leaderboard.
#include "application/popups/More.h"
#include "application/screens/Layouts.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/app/Button.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;

void LayOutMore(Engine::Scene& scene, Popups::More& more, const ContentReader& ui) {
  if (more.buttons.sound) return;  // laid out already
  Engine::GameObject* root = more.gameObject();
  Popups::More* m = &more;
  Node* backdrop = Picture(scene, "Backdrop", root, ui["backdrop"]);
  backdrop->gameObject()->GetComponent<Engine::Image>()->raycastTarget = true;
  Engine::GameObject* card = Picture(scene, "Card", root, ui["card"])->gameObject();
  card->GetComponent<Engine::Image>()->raycastTarget = true;
  Label(scene, "Title", card, ui["title"]);
  Press(scene, "Close", card, ui["close"], [m] { m->OnClose(); });
  more.buttons.vibration =
      IconPress(scene, "Vibration", card, ui["vibration"], [m] { m->OnVibration(); });
  more.buttons.sound = IconPress(scene, "Sound", card, ui["sound"], [m] { m->OnSound(); });
  more.buttons.music = IconPress(scene, "Music", card, ui["music"], [m] { m->OnMusic(); });
  more.buttons.ghost = IconPress(scene, "Ghost", card, ui["ghost"], [m] { m->OnGhost(); });
  more.buttons.motion = IconPress(scene, "Motion", card, ui["motion"], [m] { m->OnMotion(); });
  const UI::Icon on = LoadIcon(ui["enabled"]), off = LoadIcon(ui["disabled"]);
  more.sprites = {on, off, on, off, on, off};
  more.links = UI::ControlRow(UI::ControlRow::Pack::Centred);  // a layout made again starts anew
  more.links.Add(Press(scene, "Facebook", card, ui["facebook"], [m] { m->OnFacebook(); }));
  more.links.Add(Press(scene, "Twitter", card, ui["twitter"], [m] { m->OnTwitter(); }));
  more.links.Add(Press(scene, "Services", card, ui["services"], [m] { m->OnServices(); }));
}

}  // namespace Corvel::Application::SceneData
