#pragma once
// The track pieces around the obstacles: coins and boost pads with their fade-out effects, the
// four decoration sets, dust, the distance sign posts and their label, the (only cleared)
// trampoline pool (its ramp built by the figures' builder), and the generator components that lay
// them, built from content/pieces.json.
#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
}  // namespace Corvel::Application

namespace Corvel::Application::SceneData {

struct PieceTuning;

// Reads content/pieces.json (throws ContentError before making anything), then makes the pools
// controller.elements.{coin.elements, coin.destroyDecoration1, boost.elements,
// boost.destroyDecoration1, decoration, decoration1, decoration2, decoration3, curDecoration,
// dust, mileSign, trampoline} and the label mileText, and appends the generator components Boost,
// CoinsGen, Decoration, Dust and SignGen, in that order, as children of the generator's object
// (controller.generator must exist: call after BuildTrack).
void BuildPieces(Engine::Scene& scene, Controller& controller);
// The same from values already read (the content stage reads every file first).
void BuildPieces(Engine::Scene& scene, Controller& controller, const PieceTuning& tuning);

}  // namespace Corvel::Application::SceneData
