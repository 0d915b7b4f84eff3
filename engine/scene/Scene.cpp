#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SerialOrder.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {
Scene* g_current = nullptr;
std::vector<Scene*> g_alive;
uint64_t g_made = 0;
}  // namespace

Scene::Scene() : tweens_(std::make_unique<TweenManager>()), id_(++g_made) {
  g_alive.push_back(this);
  g_current = this;
  switched_.reserve(kSwitchRoom);  // the log of switches never grows while the game plays
}

Scene::~Scene() {
  // Systems first: they hold references into objects' components.
  systems_.clear();
  tweens_->KillAll();
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->reset();
  g_alive.erase(std::remove(g_alive.begin(), g_alive.end(), this), g_alive.end());
  if (g_current == this) g_current = g_alive.empty() ? nullptr : g_alive.back();
}

Scene* Scene::Current() { return g_current; }
void Scene::MakeCurrent() { g_current = this; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* o = objects_.back().get();
  o->serial_ = objects_.size() - 1;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  return o;
}

GameObject* Scene::Instantiate(const Prefab& prefab) {
  if (!prefab) return nullptr;
  GameObject* root = prefab.build(*this);
  if (root && started_) root->Awaken();
  return root;
}

void Scene::Start() {
  if (started_) return;
  started_ = true;
  // Room for every behaviour made so far to be awake (and waiting for its first tick) at once:
  // objects made asleep ahead of use wake later without growing the lists mid-game.
  awake_.items.reserve(behaviours_.size());
  waiting_.items.reserve(behaviours_.size());
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->Awaken();
}

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r;
    if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

bool Scene::Live(const Behaviour* b) { return b->enabled() && b->gameObject()->awake(); }

void Scene::Woke(Behaviour* b) {
  Enlist(awake_, b);
  if (!b->begun_) Enlist(waiting_, b);
}

namespace {
void Insert(std::vector<Behaviour*>& items, Behaviour* b) {
  InsertBySerial(items, b, b->serial(), [](const Behaviour& other) { return other.serial(); });
}
}  // namespace

void Scene::Enlist(Roster& r, Behaviour* b) {
  if (b->*r.listed) return;
  b->*r.listed = true;
  if (walking_)
    r.pending.push_back(b);
  else
    Insert(r.items, b);
}

template <typename K>
void Scene::Settle(Roster& r, K&& keep) {
  std::erase_if(r.items, [&](Behaviour* b) {
    if (keep(b)) return false;
    b->*r.listed = false;
    return true;
  });
  for (Behaviour* b : r.pending) Insert(r.items, b);
  r.pending.clear();
}

// Both passes walk a roster by index and up to its length at the start. What happens meanwhile
// waits for the next pass, as it would in the list of every behaviour: a behaviour added or woken
// during the pass is pending (and marked activated in this pass).

template <typename F>
void Scene::RunPass(F&& call) {
  ++pass_;
  walking_ = true;
  bool asleep = false;
  const size_t n = awake_.items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = awake_.items[i];
    if (!b->gameObject()->awake()) {
      asleep = true;
      continue;
    }
    if (!b->enabled() || b->activatedPass_ == pass_) continue;
    if (!b->begun_) {
      b->begun_ = true;
      b->Begin();
      if (!Live(b)) continue;
    }
    call(b);
  }
  walking_ = false;
  if (asleep || !awake_.pending.empty())
    Settle(awake_, [](const Behaviour* b) { return b->gameObject()->awake(); });
  if (!waiting_.pending.empty()) Settle(waiting_, [](const Behaviour*) { return true; });
}

void Scene::RunBegins() {
  ++pass_;
  walking_ = true;
  const size_t n = waiting_.items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = waiting_.items[i];
    if (b->begun_ || !Live(b) || b->activatedPass_ == pass_) continue;
    b->begun_ = true;
    b->Begin();
  }
  walking_ = false;
  // Those that began here or in a tick pass leave the list, and so do those whose object fell
  // asleep (they come back when it wakes); the order of the rest is kept.
  Settle(waiting_, [](const Behaviour* b) { return !b->begun_ && b->gameObject()->awake(); });
  if (!awake_.pending.empty())
    Settle(awake_, [](const Behaviour* b) { return b->gameObject()->awake(); });
}

void Scene::Frame(double realDelta) {
  if (!started_) Start();
  const double unscaled = std::clamp(realDelta, 0.0, Time::kMaxFrame);
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;

  for (const auto& s : systems_) s->OnInput(*this);

  accumulator_ += time_.deltaTime;
  // A small tolerance keeps steps from slipping a frame through rounding (e.g. 50 fps).
  constexpr double kEps = 1e-9;
  while (time_.fixedDeltaTime > 0.0 && accumulator_ + kEps >= time_.fixedDeltaTime) {
    RunBegins();
    RunPass([](Behaviour* b) { b->PhysicsTick(); });
    for (const auto& s : systems_) s->OnFixedStep(*this, time_.fixedDeltaTime);
    accumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
  }

  RunBegins();
  RunPass([](Behaviour* b) { b->Tick(); });
  tweens_->Update(static_cast<float>(time_.deltaTime));
  for (const auto& s : systems_) s->OnLateFrame(*this);

  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaled;
  ++time_.frameCount;
}

}  // namespace Engine
