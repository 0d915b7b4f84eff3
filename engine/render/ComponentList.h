#pragma once
// Every component of type T in a scene (optionally only those a filter keeps), in object creation
// order and component order, kept by a system across frames. Components are never removed while
// a scene lives, so Get() looks only at the components attached since the last call (the scene's
// attachment log) and puts each new T in its place; when nothing was attached it costs nothing
// and allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SerialOrder.h"

namespace Engine {

template <typename T>
class ComponentList {
 public:
  using Filter = bool (*)(const T&);
  explicit ComponentList(Filter keep = nullptr) : keep_(keep) {}

  const std::vector<T*>& Get(const Scene& scene) {
    if (scene.id() != sceneId_) {
      sceneId_ = scene.id();
      read_ = 0;
      items_.clear();
    }
    const std::vector<Component*>& log = scene.attached();
    for (; read_ < log.size(); ++read_) {
      auto* t = dynamic_cast<T*>(log[read_]);
      if (t && (!keep_ || keep_(*t))) Place(t);
    }
    return items_;
  }

 private:
  // A component attached later sits after the others of its object, so it goes after every item
  // of an object made no later than its own (nearly always: at the end).
  void Place(T* t) {
    InsertBySerial(items_, t, t->gameObject()->serial(),
                   [](const T& item) { return item.gameObject()->serial(); });
  }

  Filter keep_;
  std::vector<T*> items_;
  size_t read_ = 0;
  uint64_t sceneId_ = 0;
};

}  // namespace Engine
