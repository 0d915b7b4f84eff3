#pragma once
// The obstacle figures, read from content/figures.json: each figure there becomes a pool of
// controller.elements.figure, registered under the figure's name, which the scenarios name in
// content/scenarios.json. A figure is a Figure whose direct children are its pieces: blocks
// (Shape, tag and layer SHAPE, a solid box and a slightly larger trigger box), up-and-down spikes
// (Chi with its ShapeChi), and ramps (Trampoline). This is the one builder of obstacle pieces:
// the stand-alone trampoline and the tests build theirs with it too.
//
// Families (the digits after "firegure" are family and variant):
//   firegure1x  one block                    firegure6x  ramp over a low wall (a way over)
//   firegure2x  two blocks                   firegure7x  arches (posts with a beam overhead)
//   firegure3x  three blocks                 firegure9x  pillars
//   firegure4x  walls with one gap           firegure10x-12x  roadblocks (long low barriers)
//   firegure5x  spike rows (Chi)
//   m1Firegure  sliding figures (index 1): one, two, three blocks, spike rows
//   m2Firegure  sliding figures (index 1): walls and wide blocks
// Every figure's lateral ranges say where it may be laid. CheckFigures proves each leaves a gap of
// at least 1.5 or a way over wherever and however its slots may lay it, alone and after each
// figure of its slots (FigureCheck); the game does not run that proof at start-up: the
// content's own tests and `--check-content` do.
#include <string>
#include <vector>

#include "application/content/FigureData.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace Corvel {
class Pool;
}
namespace Corvel::Application {
class Controller;
}
namespace Corvel::Application::Entities {
class Figure;
}

namespace Corvel::Application::SceneData {

class ContentReader;

// Makes one pool per figure and registers each in controller.elements.figure under its name.
// Call after BuildTrack and BuildBalls; it needs nothing else.
void BuildFigures(Engine::Scene& scene, Controller& controller);

// The prefab of a pool of `layout`'s figure: a Figure carrying the layout's data, one child per
// part.
Engine::Prefab FigurePrefab(const FigureLayout& layout, const FigureLook& look,
                            Controller* controller);
// One piece of a figure under `parent` (call inside a prefab's factory): a block, a spike or a
// ramp, as `part` describes it in the parent's frame. Returns the piece's object.
Engine::GameObject* BuildFigurePart(Engine::Scene& scene, Engine::GameObject* parent,
                                    const FigurePart& part, const FigureLook& look,
                                    Controller* controller, size_t index = 0);

// The figure data of a pool made by BuildFigures (its template, which is never laid): positions,
// space, index. Empty for any other pool.
Entities::Figure* TemplateFigure(const Pool* pool);

}  // namespace Corvel::Application::SceneData
