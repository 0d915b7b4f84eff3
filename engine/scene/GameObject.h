#pragma once
// A scene object: name, tag, layer, active flag, parent and ordered children, a transform and the
// components it owns. It is active in the hierarchy when it and all its parents are active.
// The Scene owns every object; objects live as long as the scene.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activating wakes the subtree's behaviours that never woke and calls their activation hooks;
  // deactivating calls the deactivation hooks of the whole subtree that was active.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Re-parents (nullptr: the scene root) keeping the local values, so the world placement changes.
  void SetParent(GameObject* parent);
  // A descendant by a slash-separated path of names ("Canvas/Menu/Play"); nullptr when absent.
  GameObject* Find(std::string_view path) const;
  // The path from the scene root, names joined by '/'.
  std::string Path() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first component that is a T, or nullptr. The last few answers are kept (components are
  // only ever added, and adding one forgets them), so asking again costs no cast.
  template <typename T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Found& f : found_)
      if (f.type == type) return static_cast<T*>(const_cast<void*>(f.component));
    T* found = nullptr;
    for (const auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    found_[nextFound_] = {type, found};
    nextFound_ = (nextFound_ + 1) % kFound;
    return found;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_) {
      if (!includeInactive && !ch->activeSelf()) continue;
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviours among the components, in the same order (kept as they are added, so hook
  // callers need no cast per component).
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  // Wakes and activates the subtree's behaviours when it is active (used by the scene at start
  // and by Instantiate). Objects are not woken when they are made.
  void Awaken();
  bool awake() const { return awake_; }
  // The object's place in its scene's creation order.
  size_t serial() const { return serial_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void Activate();    // the subtree became active in the hierarchy
  void Deactivate();  // the subtree stopped being active in the hierarchy

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  size_t serial_ = 0;
  bool activeSelf_ = true;
  bool awake_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  // GetComponent's last answers (type asked, what it found, possibly nothing), oldest replaced.
  struct Found {
    const std::type_info* type = nullptr;
    const void* component = nullptr;
  };
  static constexpr size_t kFound = 4;
  mutable Found found_[kFound];
  mutable size_t nextFound_ = 0;
};

}  // namespace Engine
