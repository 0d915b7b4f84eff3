/*
 * Walks the object tree depth first from the scene's roots and turns it into nested JSON, which
 * can be returned as a value or written to a file. The ordered JSON type keeps keys as inserted,
 * so the layout stays the same from dump to dump. The scene is only read.
 */
#include "apps/rollway/SceneDump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace Rollway {
namespace {

// Recurses once per child and filters nothing by active state, so inactive objects appear with
// their flags.
nlohmann::ordered_json DumpObject(const Engine::GameObject& o) {
  nlohmann::ordered_json j;
  j["name"] = o.name();
  j["path"] = o.Path();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  nlohmann::ordered_json classes = nlohmann::ordered_json::array();
  for (const auto& c : o.components()) classes.push_back(c->ClassName());
  j["classes"] = classes;
  const glm::vec3 p = o.transform().localPosition();
  j["position"] = {p.x, p.y, p.z};
  // A label's text as it is drawn, so scripted checks can read the screens.
  if (const auto* text = o.GetComponent<Engine::Text>())
    j["text"] = text->text;
  else if (const auto* mesh = o.GetComponent<Engine::TextMesh>())
    j["text"] = mesh->text;
  nlohmann::ordered_json kids = nlohmann::ordered_json::array();
  for (const Engine::GameObject* ch : o.children()) kids.push_back(DumpObject(*ch));
  j["children"] = kids;
  return j;
}

}  // namespace

nlohmann::ordered_json DumpScene(const Engine::Scene& scene) {
  nlohmann::ordered_json roots = nlohmann::ordered_json::array();
  for (const Engine::GameObject* r : scene.roots()) roots.push_back(DumpObject(*r));
  nlohmann::ordered_json j;
  j["objects"] = scene.objectCount();
  j["roots"] = roots;
  return j;
}

bool WriteSceneDump(const Engine::Scene& scene, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  out << DumpScene(scene).dump(1) << '\n';
  // Closing flushes the buffered text, so a full disk shows up in the check below rather than
  // going unnoticed in the destructor.
  out.close();
  if (!out) error = path + ": write failed (" + std::strerror(errno) + ")";
  return static_cast<bool>(out);
}

}  // namespace Rollway
