#pragma once
// Builds the whole game scene: loads and checks content/game.json (before anything is made), then
// the controller, cameras, environment, counter, level data, race, screens, popups, the UI event
// system, the track and the balls, and every pool of the registry, with every reference wired.
// Scene::Start and frames then run the game.
#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

Corvel::Application::Controller* BuildGameScene(Engine::Scene& scene);

}  // namespace Corvel::Application::SceneData
