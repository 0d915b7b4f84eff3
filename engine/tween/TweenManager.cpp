#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/tween/AdditiveDriver.h"
#include "engine/tween/RotationDriver.h"
#include "engine/tween/ShakeDriver.h"
#include "engine/tween/TweenStorage.h"
#include "engine/tween/ValueDriver.h"

namespace Engine {

TweenPtr TweenManager::Add(TweenPtr tween) {
  pending_.push_back(tween);
  return tween;
}

namespace {

// Tweens and their counts share one block from TweenStorage.
template <typename... Args>
TweenPtr NewTween(Args&&... args) {
  return std::allocate_shared<Tween>(TweenBlockAllocator<Tween>{}, std::forward<Args>(args)...);
}

}  // namespace

template <typename Driver, typename... Args>
TweenPtr TweenManager::Single(float duration, Args&&... args) {
  TweenPtr tween = NewTween(Tween::Token{}, duration);
  tween->EmplaceDriver<Driver>(std::forward<Args>(args)...);
  return Add(std::move(tween));
}

void TweenManager::WarmStorage(size_t tweens, size_t sequences) {
  // The lists Update walks get room for as many tweens too, so a burst does not grow them.
  live_.reserve(tweens);
  pending_.reserve(tweens);
  keep_.reserve(tweens);
  std::vector<TweenPtr> made;
  made.reserve(tweens);
  for (size_t i = 0; i < tweens; ++i)
    made.push_back(i < sequences ? NewTween(Tween::Token{}) : NewTween(Tween::Token{}, 0.0f));
}  // all of it goes back to the storage here

TweenPtr TweenManager::Sequence() { return Add(NewTween(Tween::Token{})); }

TweenPtr TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                          float duration) {
  return Single<ValueDriver<float>>(duration, std::move(get), std::move(set), end);
}

TweenPtr TweenManager::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                          glm::vec3 end, float duration) {
  return Single<ValueDriver<glm::vec3>>(duration, std::move(get), std::move(set), end);
}

TweenPtr TweenManager::To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                          glm::vec4 end, float duration) {
  return Single<ValueDriver<glm::vec4>>(duration, std::move(get), std::move(set), end);
}

TweenPtr TweenManager::By(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                          glm::vec3 change, float duration) {
  return Single<AdditiveDriver>(duration, std::move(get), std::move(set), change);
}

TweenPtr TweenManager::RotateTo(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                                glm::vec3 endEuler, float duration) {
  return Single<RotationDriver>(duration, std::move(get), std::move(set), endEuler);
}

TweenPtr TweenManager::Shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                             float duration, float strength, int vibrato, float randomness,
                             bool fade) {
  TweenPtr tween = Single<ShakeDriver>(duration, std::move(get), std::move(set), duration, strength,
                                       vibrato, randomness, fade);
  tween->SetEase(Ease::Linear);
  return tween;
}

void TweenManager::Drop(Tween& tween) {
  // A dead tween never plays again: letting go of its callbacks, value accessors and steps breaks
  // any reference cycle through them (a callback holding its own sequence, say). Nested ones
  // still belong to their sequence.
  if (!tween.nested_) tween.Release();
}

void TweenManager::Compact(std::vector<TweenPtr>& list) {
  std::erase_if(list, [](const TweenPtr& t) {
    if (!t->nested_ && t->IsActive()) return false;
    Drop(*t);
    return true;
  });
}

void TweenManager::Update(float scaledDelta) {
  if (updating_) return;  // an Update from inside a callback would play tweens twice
  updating_ = true;
  // Tweens made since the last Update start now; those made during this one wait for the next.
  Compact(pending_);
  live_.insert(live_.end(), std::make_move_iterator(pending_.begin()),
               std::make_move_iterator(pending_.end()));
  pending_.clear();
  // A negative, NaN or infinite delta counts as no time.
  const double dt = std::isfinite(scaledDelta) && scaledDelta > 0.0f ? scaledDelta : 0.0;
  // live_ does not change during this loop (new tweens go to pending_, kills only mark, and a
  // nested Update is refused), so each tween stays owned by it while its callbacks run.
  // Whether a tween stays is noted as it is met, so dropping the ended ones afterwards does not
  // look into every tween again; one killed by a later callback leaves at the next Update.
  const size_t count = live_.size();
  keep_.assign(count, 1);
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *live_[i];
    if (!tween.nested_ && tween.IsPlaying()) tween.Advance(dt);
    keep_[i] = !tween.nested_ && tween.IsActive();
  }
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!keep_[i]) {
      Drop(*live_[i]);
      continue;
    }
    if (kept != i) live_[kept] = std::move(live_[i]);
    ++kept;
  }
  live_.resize(kept);
  updating_ = false;
}

template <typename Match>
int TweenManager::KillMatching(Match match) {
  int killed = 0;
  for (auto* list : {&live_, &pending_}) {
    // Index loop: a kill runs no callback, but stay safe against the list growing anyway.
    for (size_t i = 0; i < list->size(); ++i) {
      Tween& t = *(*list)[i];
      if (t.nested_ || !t.IsActive() || !match(t)) continue;
      t.Kill();
      ++killed;
    }
  }
  if (!updating_) {
    Compact(live_);
    Compact(pending_);
  }
  return killed;
}

int TweenManager::KillById(std::string_view id) {
  if (id.empty()) return 0;
  return KillMatching([id](const Tween& t) { return t.Id() == id; });
}

int TweenManager::KillByTarget(const void* target) {
  if (target == nullptr) return 0;
  return KillMatching([target](const Tween& t) { return t.Target() == target; });
}

void TweenManager::KillAll() {
  KillMatching([](const Tween&) { return true; });
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (const auto* list : {&live_, &pending_})
    for (const TweenPtr& t : *list)
      if (!t->nested_ && t->IsActive()) ++n;
  return n;
}

}  // namespace Engine
