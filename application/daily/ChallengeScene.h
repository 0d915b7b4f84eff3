#pragma once
// The daily challenge and the ghost of the best run, built from content/challenge.json:
//   daily.level        the level whose race size and obstacle mix the day's track has (0 to 240)
//   daily.leaderboard  the leaderboard the day's best distance goes to ("" for none)
//   ghost.alpha        how opaque the ghost is (0.05 to 0.95)
#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

// Reads the file (throws ContentError before making anything), then makes controller.daily and
// controller.ghost with its see-through ball, shaped like the player's ball (built before).
void BuildChallenges(Engine::Scene& scene, Controller& controller);

}  // namespace Corvel::Application::SceneData
