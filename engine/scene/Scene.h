#pragma once
// The scene owns every object, the frame clock, the input queue, the tween manager and the
// systems (UI events, physics, rendering, audio) that take part in each frame.
//
// Frame order:
//   1. systems' input stage (pointer events, UI dispatch);
//   2. zero or more fixed steps of 0.02 s of scaled time, each: Begin for newly active behaviours,
//      PhysicsTick on every active behaviour, then the systems' fixed stage (physics sync, step,
//      contact events);
//   3. Begin for newly active behaviours, Tick on every active behaviour;
//   4. the tween update with the frame's scaled time;
//   5. the systems' late stage: UI animators, which renderers are visible, audio.
// Drawing is not part of the frame: the windowed driver draws the scene after Frame returns.
// Behaviours are called in the order they were added. One that becomes active during a pass is
// first called in the next pass, and always gets Begin before its first PhysicsTick or Tick.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Time.h"

namespace Engine {

class TweenManager;
class Scene;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void OnInput(Scene&) {}
  virtual void OnFixedStep(Scene&, double /*step*/) {}
  virtual void OnLateFrame(Scene&) {}
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the framework's static helpers act on: the most recently made one still alive,
  // unless another is made current.
  static Scene* Current();
  void MakeCurrent();

  // A new active object at the root (or under `parent`). It is not woken until the scene starts,
  // it is instantiated, or it is activated later.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds the prefab at the scene root and wakes it when it is active.
  GameObject* Instantiate(const Prefab& prefab);

  // Wakes every active object, as a scene load would. Called once after the scene is built.
  void Start();
  bool started() const { return started_; }

  // Runs one frame of `realDelta` seconds of real time, capped at Time::kMaxFrame.
  void Frame(double realDelta);

  const std::vector<GameObject*>& roots() const { return roots_; }
  GameObject* Find(std::string_view path) const;  // "Root/Child/Leaf"
  size_t objectCount() const { return objects_.size(); }
  template <typename F>
  void ForEachObject(F&& f) const {
    for (const auto& o : objects_) f(*o);
  }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  TweenManager& tweens() { return *tweens_; }

  // The game's screen, in its own pixels: every position the game reads (the pointer, the
  // canvases, the cameras' screen points) is measured on it, origin bottom left. It is not the
  // window's: a window shows this screen scaled to fit (ScreenFit), so the game is the same in
  // every window.
  int screenWidth = 540;
  int screenHeight = 960;

  template <typename T, typename... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  uint64_t pass() const { return pass_; }
  // Every behaviour ever added, in order.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  // Every component ever attached to one of the scene's objects, in the order they were attached.
  // Components are never removed while the scene lives, so a reader that remembers how far it got
  // looks only at the new ones.
  const std::vector<Component*>& attached() const { return attached_; }
  // Objects switched on or off or re-parented, and objects whose component was enabled or
  // disabled, in the order it happened (an object may appear more than once). Whatever it
  // depends on lies in the switched object's subtree. A reader remembers how many entries it
  // has read in all (`switchBase() + i` for entry i); the log is emptied when it reaches its room,
  // so a reader whose count is below `switchBase()` missed some and must look at everything.
  const std::vector<GameObject*>& switched() const { return switched_; }
  uint64_t switchBase() const { return switchBase_; }
  // Tells scenes apart, even one made where a destroyed one was.
  uint64_t id() const { return id_; }

 private:
  friend class GameObject;
  friend class Component;
  void Register(Behaviour* b) {
    b->serial_ = behaviours_.size();
    behaviours_.push_back(b);
  }
  // The behaviour's object became awake, or it was added to an awake object.
  void Woke(Behaviour* b);
  void NoteSwitch(GameObject* o) {
    if (switched_.size() >= kSwitchRoom) {
      switchBase_ += switched_.size();
      switched_.clear();
    }
    switched_.push_back(o);
  }
  void RunBegins();
  template <typename F>
  void RunPass(F&& call);
  static bool Live(const Behaviour* b);

  // Behaviours in the order they were added (by serial). One woken while a pass walks the list
  // waits in `pending` and joins after the pass; one that stops qualifying stays until the list
  // is next tidied (the passes skip it meanwhile).
  struct Roster {
    std::vector<Behaviour*> items;
    std::vector<Behaviour*> pending;
    bool Behaviour::*listed;
  };
  void Enlist(Roster& r, Behaviour* b);
  // Drops the items `keep` turns down, then lets the pending ones in.
  template <typename K>
  void Settle(Roster& r, K&& keep);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;
  // The behaviours of awake objects: the tick passes walk these only (pooled objects asleep for
  // most of a race cost nothing).
  Roster awake_{{}, {}, &Behaviour::listedAwake_};
  // Of those, the ones that have not begun yet: the Begin pass walks these only.
  Roster waiting_{{}, {}, &Behaviour::listedWaiting_};
  bool walking_ = false;  // a pass is walking the rosters
  std::vector<Component*> attached_;
  static constexpr size_t kSwitchRoom = 4096;
  std::vector<GameObject*> switched_;
  uint64_t switchBase_ = 0;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unique_ptr<TweenManager> tweens_;
  Time time_;
  Input input_;
  double accumulator_ = 0.0;
  uint64_t pass_ = 1;
  bool started_ = false;
  uint64_t id_;
};

}  // namespace Engine
