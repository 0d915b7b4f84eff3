#include "framework/Tweener.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Corvel {

Engine::TweenManager& Tweener::Tweens() const {
  Engine::Scene* s = gameObject() ? gameObject()->scene() : Engine::Scene::Current();
  return s->tweens();
}

Tween Tweener::SetTween(Tween t) {
  tween = std::move(t);
  return tween;
}

void Tweener::CreateSequence() {
  // Finished sequences leave the list here, so a node that keeps starting short sequences (a
  // bot's dodges) holds only those still alive and lets the tween storage reuse the others.
  std::erase_if(sequences, [](const Tween& s) { return !s || !s->IsActive(); });
  // Room for the few a node has open at once, made with its first sequence.
  if (sequences.capacity() == 0) sequences.reserve(kSequenceRoom);
  sequence = Tweens().Sequence();
  sequences.push_back(sequence);
}

bool Tweener::DestroySequence(const Tween& s) {
  if (s) s->Kill();
  auto it = std::find(sequences.begin(), sequences.end(), s);
  if (it == sequences.end()) return false;
  sequences.erase(it);
  return true;
}

Tween Tweener::Spawn(std::initializer_list<Tween>) { return nullptr; }

Tween Tweener::Sequence(std::initializer_list<Tween>) {
  sequence = nullptr;
  return nullptr;
}

Tween Tweener::GetSequence() {
  if (!sequence) CreateSequence();
  return sequence;
}

void Tweener::StopTweens() {
  // Killing runs no callbacks, so the list cannot change underneath; kill newest first, then
  // forget them all at once instead of searching the list for each one.
  for (auto it = sequences.rbegin(); it != sequences.rend(); ++it) {
    if (*it) (*it)->Kill();
  }
  sequences.clear();
  // A killed open sequence must not take further steps; the last tween made died with its
  // sequence, so it is let go of too.
  sequence = nullptr;
  tween = nullptr;
  Tweens().KillByTarget(this);
}

void Tweener::StopTween(const std::string& name) {
  for (size_t i = sequences.size(); i-- > 0;) {
    if (i < sequences.size() && sequences[i]->Id() == name) {
      Tween s = sequences[i];
      DestroySequence(s);
    }
  }
  if (sequence && !sequence->IsActive()) sequence = nullptr;
  Tweens().KillById(name);
}

Tween Tweener::GetTween(const std::string& name) const {
  for (size_t i = sequences.size(); i-- > 0;)
    if (sequences[i]->Id() == name && sequences[i]->IsPlaying()) return sequences[i];
  return nullptr;
}

}  // namespace Corvel
