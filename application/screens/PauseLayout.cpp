// The pause overlay's layout: a dimmed backdrop that takes every press (a press goes on with the
// race), "PAUSED" and a line saying so, and the play and home buttons.
#include "application/screens/Layouts.h"
#include "application/screens/Pause.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/KeyFocus.h"
#include "framework/entities/Button.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;

void LayOutPause(Engine::Scene& scene, Screens::Pause& pause, const ContentReader& ui) {
  Engine::GameObject* root = pause.gameObject();
  Screens::Pause* p = &pause;
  Corvel::Entities::Button* backdrop =
      Press(scene, "Background", root, ui["background"], [p] { p->Resume(); });
  backdrop->scale = {};  // the whole screen does not shrink under the finger
  // The keys have the play button for what a press on the backdrop does.
  backdrop->gameObject()->AddComponent<Engine::FocusStop>()->skip = true;
  Label(scene, "Title", root, ui["title"]);
  Label(scene, "Hint", root, ui["hint"]);
  Press(scene, "Resume", root, ui["resume"], [p] { p->Resume(); });
  Press(scene, "Home", root, ui["home"], [p] { p->Leave(); });
  root->SetActive(false);
}

}  // namespace Corvel::Application::SceneData
