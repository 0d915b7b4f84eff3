#pragma once
// The track's side of the scene: touch steering with its full-screen input surface, the world
// bend, the generator with its components (the road layer first) and the two road pools, built
// from content/track.json.
#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

struct TrackTuning;

// Reads content/track.json (throws ContentError before making anything), then makes the Control,
// Curvature and Generator objects and the pools elements.plane.current / .finish, and sets
// controller.control, .curvature, .generator and .elements.plane.
void BuildTrack(Engine::Scene& scene, Controller& controller);
// The same from values already read (the content stage reads every file first).
void BuildTrack(Engine::Scene& scene, Controller& controller, const TrackTuning& tuning);

}  // namespace Corvel::Application::SceneData
