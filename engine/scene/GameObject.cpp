/*
 * Wakes object trees and puts them to sleep, calling the behaviours' hooks on the way. activeSelf_
 * is an object's own switch, while awake_ records that activation has reached it, which needs the
 * switch on and any parent awake. SetActive, SetParent and Awaken decide when that state must
 * change; Activate and Deactivate carry it down the tree, an object's behaviours before its
 * children. Until the scene has started, SetActive only flips the switch and leaves the waking to
 * Awaken.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace Engine {

const std::string& Contact::otherTag() const {
  static const std::string none;
  return otherObject ? otherObject->tag() : none;
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (owner_ && owner_->scene()) owner_->scene()->NoteSwitch(owner_);
}

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  if (scene_) scene_->NoteSwitch(this);
  if (!scene_ || !scene_->started()) return;
  if (active) {
    // Under a sleeping parent only the flag changes; the parent's own Activate reaches this child
    // later.
    if (!parent_ || parent_->awake_) Activate();
  } else if (awake_) {
    Deactivate();
  }
}

void GameObject::Awaken() {
  if (awake_ || !activeInHierarchy()) return;
  if (parent_ && !parent_->awake_) return;
  Activate();
}

void GameObject::Activate() {
  if (!activeSelf_ || awake_) return;
  awake_ = true;
  const uint64_t pass = scene_ ? scene_->pass() : 0;
  // Hooks may add components or children; walk by index and re-check bounds.
  for (size_t i = 0; i < behaviours_.size() && awake_; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->woke_) {
      b->woke_ = true;
      b->Wake();
    }
    if (!awake_) break;  // the hook deactivated the object
    // Scene passes skip a behaviour stamped with their own number, so one activated during a pass
    // waits for a later one.
    b->activatedPass_ = pass;
    if (scene_) scene_->Woke(b);
    b->OnActivated();
  }
  for (size_t i = 0; i < children_.size() && awake_; ++i) children_[i]->Activate();
}

void GameObject::Deactivate() {
  if (!awake_) return;
  // Cleared before the hooks run, so they see the object asleep and a nested call returns at once.
  awake_ = false;
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->OnDeactivated();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Stored answers include "nothing found", which the new component may make wrong.
  for (Found& f : found_) f = Found{};
  if (scene_) scene_->attached_.push_back(raw);
  auto* b = dynamic_cast<Behaviour*>(raw);
  if (!b) return;
  behaviours_.push_back(b);
  if (scene_) scene_->Register(b);
  if (awake_) {
    b->woke_ = true;
    b->Wake();
    if (awake_) {
      b->activatedPass_ = scene_ ? scene_->pass() : 0;
      if (scene_) scene_->Woke(b);
      b->OnActivated();
    }
  }
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  const bool wasLive = awake_;
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = parent;
  transform_.ParentChanged();
  scene_->NoteSwitch(this);
  (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
  // Keep the activation hooks consistent with the new hierarchy.
  const bool nowActive = activeInHierarchy() && (!parent_ || parent_->awake_);
  // Moving between two awake parents fires no activation hooks; only a change of state does.
  if (wasLive && !nowActive) Deactivate();
  if (!wasLive && nowActive && scene_->started()) Activate();
}

GameObject* GameObject::Find(std::string_view path) const {
  // Takes the first child with each name and never backs up: with two children named "Menu",
  // "Menu/Play" gives nullptr if only the second holds "Play". An empty path gives the object
  // itself.
  const GameObject* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* ch : cur->children_)
      if (ch->name_ == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

}  // namespace Engine
