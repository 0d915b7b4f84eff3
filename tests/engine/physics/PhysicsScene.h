#pragma once
// A small scene for physics tests: a physics world, helpers to place balls and boxes, and a
// behaviour that writes every contact event it receives into a shared log.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace PhysicsTesting {

using namespace Engine;

// Logs "<name> <kind>-<phase> <other object>", e.g. "ball collision-enter floor".
struct ContactLog : Behaviour {
  ContactLog(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  std::vector<std::string>* log;
  std::string name;
  std::function<void(const Contact&)> onEnter;  // optional extra action on any enter

  void Add(const char* what, const Contact& c) {
    log->push_back(name + " " + what + " " + (c.otherObject ? c.otherObject->name() : "?"));
  }
  void OnCollisionEnter(const Contact& c) override {
    Add("collision-enter", c);
    if (onEnter) onEnter(c);
  }
  void OnCollisionStay(const Contact& c) override { Add("collision-stay", c); }
  void OnCollisionExit(const Contact& c) override { Add("collision-exit", c); }
  void OnTriggerEnter(const Contact& c) override {
    Add("trigger-enter", c);
    if (onEnter) onEnter(c);
  }
  void OnTriggerStay(const Contact& c) override { Add("trigger-stay", c); }
  void OnTriggerExit(const Contact& c) override { Add("trigger-exit", c); }
};

class PhysicsScene {
 public:
  PhysicsScene() : world(scene.AddSystem<PhysicsWorld>()) {}

  GameObject* Ball(const std::string& name, glm::vec3 pos, float radius = 0.5f,
                   GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetLocalPosition(pos);
    o->AddComponent<SphereCollider>(radius);
    o->AddComponent<Rigidbody>();
    return o;
  }
  GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false,
                  GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetLocalPosition(pos);
    o->AddComponent<BoxCollider>(size)->isTrigger = trigger;
    return o;
  }
  ContactLog* Log(GameObject* o, const std::string& name) {
    return o->AddComponent<ContactLog>(&log, name);
  }

  // One frame of exactly one fixed step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Frame(Time::kFixedStep);
  }
  // Steps until `done` holds (at most `limit` steps); returns the steps taken.
  int StepUntil(const std::function<bool()>& done, int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Step();
    }
    return limit;
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  Scene scene;
  PhysicsWorld* world;
  std::vector<std::string> log;
};

inline Rigidbody* Body(GameObject* o) { return o->GetComponent<Rigidbody>(); }

}  // namespace PhysicsTesting
