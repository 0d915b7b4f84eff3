#include "engine/scene/Scene.h"

#include <algorithm>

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

template <typename F>
void Scene::RunPass(F&& call) {
  ++pass_;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!Live(b) || b->activatedPass_ == pass_) continue;
    if (!b->begun_) {
      b->begun_ = true;
      b->Begin();
      if (!Live(b)) continue;
    }
    call(b);
  }
}

void Scene::RunBegins() {
  ++pass_;
  // By index and up to the count at the start: a Begin may add behaviours, which wait for the
  // next pass as they would in the full list.
  const size_t n = unbegun_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = unbegun_[i];
    if (b->begun_ || !Live(b) || b->activatedPass_ == pass_) continue;
    b->begun_ = true;
    b->Begin();
  }
  // Those that began here or in a tick pass leave the list; the order of the rest is kept.
  std::erase_if(unbegun_, [](const Behaviour* b) { return b->begun_; });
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
