#pragma once
// The object tree as JSON: for each object its name, path, active flags, component classes and
// local position, children nested.
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
class Scene;
}

namespace Rollway {

nlohmann::ordered_json DumpScene(const Engine::Scene& scene);
bool WriteSceneDump(const Engine::Scene& scene, const std::string& path, std::string& error);

}  // namespace Rollway
