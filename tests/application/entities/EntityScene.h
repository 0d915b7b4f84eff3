/*
 * Builds a ready-wired world on construction: the engine scene is made current, the controller is
 * added to it, and the controller is pointed at the camera, race, counter and generator. Entities
 * made with Make then receive that controller. Tests advance time with Frames or Seconds and
 * afterwards read the recorded state changes and native calls.
 */
#pragma once
// A small race scene for the entity tests: a controller that records state changes instead of
// running the screens, a camera rig, stand-ins for the race length and the generator's
// look-ahead, and a recording native side for analytics.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Race.h"
#include "application/entities/Element.h"
#include "application/generators/Generator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "framework/Node.h"
#include "framework/Pool.h"
#include "platform/AdsManager.h"
#include "platform/NativeClass.h"
#include "platform/NativeSide.h"

namespace EntityTest {

using Corvel::Application::Controller;
using State = Controller::State;

// Takes state changes as they are requested, without screens or subsystems.
struct RecordingController : Controller {
  std::vector<State> changes;
  void OnStart() override {}
  void Tick() override {}
  void ChangeState(State s, int32_t) override {
    // Saved before state is overwritten; the other way round, both would hold the new state.
    p = state;
    state = s;
    changes.push_back(s);
  }
};

struct FixedRace : Corvel::Application::Race {
  int32_t length = 2280;
  int32_t GetTrackDistance() override { return length; }
};

struct RecordingNative : Corvel::Platform::NativeSide {
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;
  bool CallStatic(const std::string&, const std::string& method,
                  const std::vector<std::string>& args) override {
    // The first argument is dropped, so like-named methods of different classes are recorded
    // alike.
    calls.emplace_back(method, args);
    return false;
  }
};

class EntityScene {
 public:
  explicit EntityScene(bool physics = false) {
    scene.MakeCurrent();
    if (physics) world = scene.AddSystem<Engine::PhysicsWorld>();
    Engine::GameObject* root = scene.CreateObject("Controller");
    controller = root->AddComponent<RecordingController>();
    controller->autocreate = true;
    rig = Make<Corvel::Node>("Camera Rig");
    camera = Make<Corvel::Node>("Main Camera", rig->gameObject());
    controller->cameras.main = camera;
    // The controller keeps the addresses of this object's members, so an EntityScene has to stay
    // where it was built.
    controller->race = &race;
    controller->counter = &counter;
    controller->generator = &generator;
    generator.distance = 150.0f;
    Corvel::Platform::NativeClass::Install(&native);
    Corvel::Platform::AdsManager::Reset();
  }
  // This body runs before the members are destroyed, so native is taken out while it still exists.
  ~EntityScene() { Corvel::Platform::NativeClass::Install(nullptr); }

  template <typename T>
  T* Make(const std::string& name, Engine::GameObject* parent = nullptr, bool autocreate = true) {
    Engine::GameObject* o = scene.CreateObject(name, parent);
    T* node = o->AddComponent<T>();
    node->autocreate = autocreate;
    // The assignment is compiled only for types derived from Entity, which lets Make build plain
    // nodes such as the rig too.
    if constexpr (std::is_base_of_v<Corvel::Application::Entity, T>) node->controller = controller;
    return node;
  }

  // A pool of bare elements.
  Corvel::Pool* BlankPool(const std::string& name) {
    // The lambda captures this copy and not the EntityScene itself.
    Controller* c = controller;
    Engine::Prefab prefab{name, [name, c](Engine::Scene& s) {
                            Engine::GameObject* o = s.CreateObject(name);
                            o->AddComponent<Corvel::Application::Entities::Element>()->controller =
                                c;
                            return o;
                          }};
    return scene.CreateObject(name)->AddComponent<Corvel::Pool>(std::move(prefab));
  }

  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) scene.Frame(dt);
  }
  // Runs frames until `seconds` of game time have passed.
  void Seconds(double seconds, double dt = 1.0 / 60.0) { Frames(int(seconds / dt + 0.5), dt); }

  Engine::Scene scene;
  // The scene creates the objects behind these four pointers; nothing here deletes them.
  Engine::PhysicsWorld* world = nullptr;
  RecordingController* controller = nullptr;
  Corvel::Node* rig = nullptr;
  Corvel::Node* camera = nullptr;
  FixedRace race;
  Corvel::Application::Counter counter;
  Corvel::Application::Generators::Generator generator;
  RecordingNative native;
};

}  // namespace EntityTest
