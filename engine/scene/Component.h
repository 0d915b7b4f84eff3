#pragma once
// Components are owned by their GameObject. Behaviours are components with lifecycle hooks that
// the scene calls: Wake once at first activation, OnActivated / OnDeactivated at every change of
// activity, Begin once before the first PhysicsTick or Tick, then PhysicsTick every fixed step and
// Tick every frame while active, plus contact and visibility hooks.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

class GameObject;
class Transform;
class Collider;

// What a contact hook receives: the other side of the contact.
struct Contact {
  Collider* other = nullptr;          // the other collider
  GameObject* otherObject = nullptr;  // the object carrying the other collider
  bool otherIsTrigger = false;
  const std::string& otherTag() const;
};

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  // The class name shown by scene dumps.
  virtual std::string ClassName() const { return "Component"; }

  bool enabled() const { return enabled_; }
  // Noted in the scene's log of switches (Scene::switched) when it changes.
  virtual void SetEnabled(bool e);

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
};

class Behaviour : public Component {
 public:
  std::string ClassName() const override { return "Behaviour"; }

  virtual void Wake() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void Begin() {}
  virtual void Tick() {}
  virtual void PhysicsTick() {}
  virtual void OnBecameShown() {}
  virtual void OnBecameHidden() {}
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionStay(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerStay(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}

  bool woke() const { return woke_; }
  bool begun() const { return begun_; }
  // Its place in the order behaviours were added to the scene.
  size_t serial() const { return serial_; }

 private:
  friend class GameObject;
  friend class Scene;
  bool woke_ = false;
  bool begun_ = false;
  // On the scene's lists of behaviours of awake objects / of those not begun yet.
  bool listedAwake_ = false;
  bool listedWaiting_ = false;
  uint64_t activatedPass_ = 0;  // the scene pass in which it last became active
  size_t serial_ = 0;           // its place in the order behaviours were added to the scene
};

}  // namespace Engine
