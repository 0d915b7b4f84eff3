#pragma once
// The object tree as JSON: for each object its name, path, active flags, component classes,
// local position and, for a label (UI text or 3D text), the text as drawn; children nested.
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
class Scene;
}

namespace Rollway {

nlohmann::ordered_json DumpScene(const Engine::Scene& scene);
bool WriteSceneDump(const Engine::Scene& scene, const std::string& path, std::string& error);

}  // namespace Rollway
