#include "application/generators/scenarios/LaneCoverage.h"

#include <algorithm>

namespace Corvel::Application::Generators {

std::optional<Scenario::Lane> FirstUncovered(
    const Scenario::Lane& lane, const std::vector<std::vector<Scenario::Lane>>& figures) {
  std::vector<Scenario::Lane> ranges;
  for (const auto& figure : figures) {
    if (figure.empty()) return std::nullopt;  // a figure that goes anywhere covers everything
    ranges.insert(ranges.end(), figure.begin(), figure.end());
  }
  std::sort(ranges.begin(), ranges.end(),
            [](const Scenario::Lane& a, const Scenario::Lane& b) { return a.min < b.min; });
  // Sweep from the lane's start: `reach` is the end of the covered stretch [lane.min, reach].
  bool started = false;
  float reach = lane.min;
  for (const Scenario::Lane& r : ranges) {
    if (!started) {
      if (r.min > lane.min) break;  // sorted: nothing later starts early enough
      if (r.max >= lane.min) {
        started = true;
        reach = r.max;
      }
    } else if (r.min <= reach) {
      reach = std::max(reach, r.max);
    } else {
      break;
    }
    if (started && reach >= lane.max) return std::nullopt;
  }
  if (!started) {
    // Nothing holds the lane's start; the gap runs to the first range beginning inside the lane.
    float end = lane.max;
    for (const Scenario::Lane& r : ranges)
      if (r.min > lane.min && r.min <= lane.max) {
        end = r.min;
        break;
      }
    return Scenario::Lane{lane.min, end};
  }
  float end = lane.max;
  for (const Scenario::Lane& r : ranges)
    if (r.min > reach && r.min <= lane.max) {
      end = r.min;
      break;
    }
  return Scenario::Lane{reach, end};
}

std::vector<std::vector<Scenario::Lane>> FigureRanges(const std::vector<Pool*>& pools) {
  std::vector<std::vector<Scenario::Lane>> out;
  for (Pool* pool : pools)
    if (const Entities::Figure* figure = Scenario::TemplateFigure(pool))
      out.push_back(figure->positions);
  return out;
}

}  // namespace Corvel::Application::Generators
