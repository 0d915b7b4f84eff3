#pragma once
// How many elements each pool makes while the scene is built, so a race does not make them in the
// middle of a frame. Read from content/pools.json:
//   { "pools": { "dust": 160, "figure.firegure31": 5 }, "figures": 2 }
// "pools" names pools by their object's name; "figures" is the count of every obstacle figure pool
// not named there (figures come and go with content/figures.json). The counts are the most a
// long race at the highest levels needs at once, with a margin; a pool still grows past its
// count if a race needs more.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "application/scene/Content.h"

namespace Engine {
class Scene;
}

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

struct PoolWarmUp {
  std::vector<std::pair<std::string, int32_t>> pools;  // in file order
  int32_t figures = 0;
  // Where "pools" was read, to name a count whose pool does not exist.
  std::vector<ContentReader> entries;
};

// Throws ContentError on a bad file (a count that is not a whole number from 0 to 4096).
PoolWarmUp ParsePoolWarmUp(const ContentReader& doc);
PoolWarmUp LoadPoolWarmUp();

// Warms the scene's pools as `warmUp` asks; throws ContentError for a named pool that the scene
// does not have.
void WarmPools(Engine::Scene& scene, const Controller& c, const PoolWarmUp& warmUp);

}  // namespace Corvel::Application::SceneData
