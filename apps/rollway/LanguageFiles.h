#pragma once
// The content check of the language files: each of the ten is read and checked against every
// key the built scene's labels and the game's code look up. Problems are printed as warnings and
// never fail the check: a missing line only leaves a text untranslated.
namespace Engine {
class Scene;
}

namespace Rollway {

// Returns the number of problems found.
int CheckLanguageFiles(const Engine::Scene& scene);

}  // namespace Rollway
