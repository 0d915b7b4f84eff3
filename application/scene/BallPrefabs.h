#pragma once
// The player's ball and the pools of what follows a ball (trail, rank label, the flash and debris
// of a destruction), built from content/ball.json. Also the prefabs of the two road segments, so
// the track can make its pools from them.
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

struct BallTuning;

// Reads content/ball.json (throws ContentError before making anything), then makes the player's
// ball (controller.character) and the pools controller.elements.ball.{trail, info,
// destroyDecoration1, destroyDecoration2}.
void BuildBalls(Engine::Scene& scene, Controller& controller);
// The same from values already read (the content stage reads every file first).
void BuildBalls(Engine::Scene& scene, Controller& controller, const BallTuning& tuning);

// A road segment: a Plane element tagged "PLANE" on the PLANE layer, 5 long and 10 wide, its top
// face at the segment's y, centred on its position along z. Its collider has a smooth top, so
// balls roll over the seams between segments without hopping.
Engine::Prefab PlaneSegmentPrefab(Controller& controller);
// The same segment with the chequered look of the finish line.
Engine::Prefab FinishSegmentPrefab(Controller& controller);

}  // namespace Corvel::Application::SceneData
