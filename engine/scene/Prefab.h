#pragma once
// A prefab is a named builder that makes a fresh object tree at the scene root with its internal
// references wired. Scene::Instantiate runs it and wakes the result when it is active.
#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Scene;

struct Prefab {
  std::string name;
  std::function<GameObject*(Scene&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace Engine
