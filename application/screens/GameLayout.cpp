// The race display's layout: the level label and progress bar at the top centre, the place at the
// top left, the endless distances at the top, the fly button with its gauge at the bottom right
// and the fly lesson and the steering hint over the middle.
#include "application/Controller.h"
#include "application/Counter.h"
#include "application/screens/Game.h"
#include "application/screens/Layouts.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;

void LayOutGame(Engine::Scene& scene, Controller& c, Screens::Game& game, const ContentReader& ui) {
  Engine::GameObject* root = game.gameObject();

  // Progress: the level label over a bar whose fill shows the share of the track covered and
  // whose marker rides on the fill's edge. The marker shares the bar's centre line, so its x is
  // the fill's offset from the middle.
  game.progress = Group(scene, "Progress", root, ui["progress"]);
  Engine::GameObject* bar = game.progress->gameObject();
  game.texts.track = Label(scene, "Track", bar, ui["track"]);
  Picture(scene, "Background", bar, ui["progressBackground"]);
  game.progressForeground =
      Picture(scene, "Foreground", bar, ui["progressForeground"], "horizontal");
  game.progressElement = Picture(scene, "Marker", bar, ui["progressElement"]);

  game.componentPosition = Group(scene, "Position", root, ui["position"]);
  game.texts.positionValue =
      Label(scene, "Value", game.componentPosition->gameObject(), ui["positionValue"]);
  game.texts.positionIndex =
      Label(scene, "Index", game.componentPosition->gameObject(), ui["positionIndex"]);

  Node* endless = Group(scene, "Endless", root, ui["endless"]);
  game.endless.componentEndless = endless;
  game.endless.distanceTitle =
      Label(scene, "DistanceTitle", endless->gameObject(), ui["distanceTitle"]);
  game.endless.distance = Label(scene, "Distance", endless->gameObject(), ui["distance"]);
  game.endless.distanceBestT =
      Label(scene, "BestTitle", endless->gameObject(), ui["distanceBestT"]);
  game.endless.distanceBest = Label(scene, "Best", endless->gameObject(), ui["distanceBest"]);

  // The gauge ring sits behind the button, the time left above it.
  game.componentFly = Group(scene, "FlyTime", root, ui["fly"]);
  game.flyProgress =
      Picture(scene, "Gauge", game.componentFly->gameObject(), ui["flyProgress"], "radial");
  game.texts.flyTime = Label(scene, "Time", game.componentFly->gameObject(), ui["flyTime"]);

  Screens::Game* screen = &game;
  game.buttons.btnFly =
      Press(scene, "BtnFly", root, ui["btnFly"], [screen] { screen->BtnUseFly(); });
  Corvel::Entities::Text* count =
      Label(scene, "Count", game.buttons.btnFly->gameObject(), ui["flyCount"]);
  if (c.counter) {
    if (Corvel::Entities::Text* old = c.counter->texts.fly) old->gameObject()->SetActive(false);
    c.counter->texts.fly = count;
  }

  game.tutorialFly = Group(scene, "TutorialFly", root, ui["tutorialFly"]);
  Engine::GameObject* lesson = game.tutorialFly->gameObject();
  Label(scene, "Hint", lesson, ui["tutorialHint"]);
  Label(scene, "Arrow", lesson, ui["tutorialArrow"]);
  game.tutorialFlyFinger = Label(scene, "Finger", lesson, ui["tutorialFlyFinger"]);
  lesson->SetActive(false);
  game.componentFly->gameObject()->SetActive(false);

  // The steering hint: a finger sliding along a double arrow under "drag to steer".
  game.tutorialSteer = Group(scene, "TutorialSteer", root, ui["tutorialSteer"]);
  Engine::GameObject* steer = game.tutorialSteer->gameObject();
  Label(scene, "Hint", steer, ui["steerHint"]);
  Label(scene, "Arrow", steer, ui["steerArrow"]);
  game.tutorialSteerFinger = Label(scene, "Finger", steer, ui["steerFinger"]);
  steer->SetActive(false);
}

}  // namespace Corvel::Application::SceneData
