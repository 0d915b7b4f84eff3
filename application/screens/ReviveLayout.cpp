// The revive screen's layout: a dimmed backdrop that keeps the pointer off the track, the caption,
// the countdown number on its turning circle, and the three choices below: the video, the coin
// price and the small give-up button.
#include "application/screens/Layouts.h"
#include "application/screens/Revive.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;

void LayOutRevive(Engine::Scene& scene, Screens::Revive& revive, const ContentReader& ui) {
  Engine::GameObject* root = revive.gameObject();
  Node* backdrop = Picture(scene, "Background", root, ui["background"]);
  backdrop->gameObject()->GetComponent<Engine::Image>()->raycastTarget = true;

  revive.texts.text = Label(scene, "Caption", root, ui["text"]);
  // The circle is a button only in name: it turns, and the pointer passes through it.
  revive.imgCircle = Press(scene, "Circle", root, ui["circle"], nullptr);
  revive.imgCircle->gameObject()->GetComponent<Engine::Image>()->raycastTarget = false;
  revive.imgCircle->scale = {};
  revive.textCountDown = Label(scene, "CountDown", root, ui["countDown"]);

  Node* buttons = Group(scene, "Buttons", root, ui["buttons"]);
  Engine::GameObject* row = buttons->gameObject();
  Screens::Revive* r = &revive;
  revive.buttons.action = Press(scene, "Video", row, ui["action"], [r] { r->OnAction(); });
  revive.buttons.revive = Press(scene, "Coin", row, ui["revive"], [r] { r->OnBuy(); });
  revive.texts.reviveCost =
      Label(scene, "Cost", revive.buttons.revive->gameObject(), ui["reviveCost"]);
  revive.buttons.close = Press(scene, "Close", row, ui["close"], [r] { r->OnClose(); });
}

}  // namespace Corvel::Application::SceneData
