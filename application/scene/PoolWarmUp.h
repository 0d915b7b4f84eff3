#pragma once
// Warms the scene's pools while it is built (the counts of content/pools.json, read by the
// content stage: application/content/PoolCounts.h).
#include "application/content/PoolCounts.h"

namespace Engine {
class Scene;
}

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

// Warms the scene's pools as `warmUp` asks; throws ContentError, before it warms any, for a named
// pool that the scene does not have, or counts past kMostInAll with the unnamed figure pools.
void WarmPools(Engine::Scene& scene, const Controller& c, const PoolWarmUp& warmUp);

}  // namespace Corvel::Application::SceneData
