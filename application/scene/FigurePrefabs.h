#pragma once
// The obstacle figures: 48 templates read from content/figures.json, each the prefab of one pool
// of controller.elements.figure. A figure is a Figure whose direct children are its pieces:
// blocks (Shape, tag and layer SHAPE, a solid box and a slightly larger trigger box), up-and-down
// spikes (Chi with its ShapeChi), and ramps (Trampoline).
//
// Families (the digits after "firegure" are family and variant):
//   firegure1x  one block                    firegure6x  ramp over a low wall (a way over)
//   firegure2x  two blocks                   firegure7x  arches (posts with a beam overhead)
//   firegure3x  three blocks                 firegure9x  pillars
//   firegure4x  walls with one gap           firegure10x-12x  roadblocks (long low barriers)
//   firegure5x  spike rows (Chi)
//   m1Firegure  sliding figures (index 1): one, two, three blocks, spike rows
//   m2Firegure  sliding figures (index 1): walls and wide blocks
// Every figure's lateral ranges say where it may be laid; each is checked at load to leave a
// gap of at least 1.5 or a way over wherever it may be laid (FigureCheck).
#include <string>
#include <vector>

#include "application/scene/FigureCheck.h"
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

// Reads and checks content/figures.json (or the given document): the check settings and all
// 48 figures, in the registry's order. Throws ContentError naming the figure and the problem.
std::vector<FigureLayout> LoadFigureLayouts();
std::vector<FigureLayout> LoadFigureLayouts(const ContentReader& doc);

// Makes the 48 figure pools and sets every controller.elements.figure slot. Call after
// BuildTrack and BuildBalls; it needs nothing else.
void BuildFigures(Engine::Scene& scene, Controller& controller);

// The figure data of a pool made by BuildFigures (its template, which is never laid): positions,
// space, index. Empty for any other pool.
Entities::Figure* TemplateFigure(const Pool* pool);

}  // namespace Corvel::Application::SceneData
