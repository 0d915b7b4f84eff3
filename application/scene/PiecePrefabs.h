#pragma once
// The track pieces around the obstacles: coins and boost pads with their fade-out effects, the
// four decoration sets, dust, the distance sign posts and their label, the (only cleared)
// trampoline pool, and the generator components that lay them, built from content/pieces.json.
// Also the building blocks of figure templates (obstacle blocks, spikes, ramps), so every figure
// gets the same collider set-up.
#include <glm/glm.hpp>

#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
namespace Entities {
class Shape;
class ShapeShuzi;
class Chi;
class Trampoline;
}  // namespace Entities
}  // namespace Corvel::Application

namespace Corvel::Application::SceneData {

// Reads content/pieces.json (throws ContentError before making anything), then makes the pools
// controller.elements.{coin.elements, coin.destroyDecoration1, boost.elements,
// boost.destroyDecoration1, decoration, decoration1, decoration2, decoration3, curDecoration,
// dust, mileSign, trampoline} and the label mileText, and appends the generator components Boost,
// CoinsGen, Decoration, Dust and SignGen, in that order, as children of the generator's object
// (controller.generator must exist: call after BuildTrack).
void BuildPieces(Engine::Scene& scene, Controller& controller);

// Building blocks for figure templates (call inside a prefab's factory, `parent` being the
// figure's root object). Positions are local to the figure; y 0 is the road's surface.

// An obstacle block: tag "SHAPE", layer SHAPE, a box mesh of `size` whose bottom sits at
// `position`.y, a solid box collider of that size and a trigger box 0.1 larger on every side.
Entities::Shape* MakeShapeBlock(Engine::Scene& scene, Engine::GameObject* parent,
                                Controller* controller, const glm::vec3& position,
                                const glm::vec3& size);
// The same block as a ShapeShuzi (its material follows the world colour too).
Entities::ShapeShuzi* MakeShapeShuziBlock(Engine::Scene& scene, Engine::GameObject* parent,
                                          Controller* controller, const glm::vec3& position,
                                          const glm::vec3& size);
// An up-and-down spike: a flat bottom plate of `width` x `depth` on the road (no collider) and a
// spike of that footprint, `height` tall, that rises out of the road and sinks into it.
Entities::Chi* MakeChi(Engine::Scene& scene, Engine::GameObject* parent, Controller* controller,
                       const glm::vec3& position, float width, float depth, float height);
// A launch ramp tagged "TRAMPOLINE": `width` across, `length` along z, rising from the road at
// its near end to `height` at its far end. `position` is the middle of its near edge.
Entities::Trampoline* MakeTrampoline(Engine::Scene& scene, Engine::GameObject* parent,
                                     Controller* controller, const glm::vec3& position,
                                     float width, float length, float height);

}  // namespace Corvel::Application::SceneData
