#pragma once
// The obstacle scenarios of the scene, from content/scenarios.json: the 15 slots of the level
// table plus the blank stretch and the coin row, each a scenario object (not a generator child)
// held by LevelData, and the scheduler component added as the generator's next child.
#include <string>

#include "application/content/ScenarioRules.h"
#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

// Reads and checks content/scenarios.json (throws ContentError naming the file, JSON path and
// problem), makes the scenario objects, fills controller.levelData's allScenarios, scenarioBlank
// and scenarioCoin (replacing any placeholders) and appends the Scenarious component to the
// generator. Needs controller.levelData, controller.generator (BuildTrack) and the figure pools
// (BuildFigures) to exist; checks that every scenario choosing by lateral position has a figure
// for every position it can choose.
void BuildScenarios(Engine::Scene& scene, Controller& controller);

// The same, from a document given as text (tests); `file` names it in errors.
void BuildScenarios(Engine::Scene& scene, Controller& controller, const std::string& text,
                    const std::string& file);

}  // namespace Corvel::Application::SceneData
