#pragma once
// Every component of type T in a scene, in object creation order and component order, kept by a
// system across frames. Components are never removed while a scene lives, so the list only needs
// re-reading when a new T has been made anywhere: T::instancesMade() counts them. Re-reading
// walks the scene once; otherwise Get() costs nothing and allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {

template <typename T>
class ComponentList {
 public:
  const std::vector<T*>& Get(const Scene& scene) {
    const uint64_t made = T::instancesMade();
    if (made != seen_ || &scene != scene_) {
      seen_ = made;
      scene_ = &scene;
      items_.clear();
      scene.ForEachObject([this](const GameObject& o) { o.GetComponents(items_); });
    }
    return items_;
  }

 private:
  std::vector<T*> items_;
  uint64_t seen_ = UINT64_MAX;
  const Scene* scene_ = nullptr;
};

}  // namespace Engine
