#pragma once
// Whether a set of figures offers one for every lateral position a scenario can draw. Each figure
// brings its accepted ranges (none: anywhere); a lane is covered when the union of all ranges
// holds every point of it.
#include <optional>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

// The first stretch of `lane` that no figure accepts (a single point has min == max; an open
// stretch after an accepted one starts just past `min`), or nothing when the lane is covered.
std::optional<Scenario::Lane> FirstUncovered(
    const Scenario::Lane& lane, const std::vector<std::vector<Scenario::Lane>>& figures);

// The figures' ranges of the pools' template figures (pools without a figure give none).
std::vector<std::vector<Scenario::Lane>> FigureRanges(const std::vector<Pool*>& pools);

}  // namespace Corvel::Application::Generators
