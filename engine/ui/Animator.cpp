/*
 * Parameters sit in a flat list searched by name, and SetBool rewinds the clips tied to a
 * parameter as it turns true. Advance looks the parameter up again for each clip, so a SetBool
 * made inside a clip function already counts for the clips after it.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Animator::SetBool(const std::string& name, bool value) {
  auto it =
      std::find_if(bools_.begin(), bools_.end(), [&](const auto& kv) { return kv.first == name; });
  const bool was = it != bools_.end() && it->second;
  if (it == bools_.end())
    bools_.emplace_back(name, value);
  else
    it->second = value;
  // Setting true again does not rewind, so callers may repeat it every frame.
  if (value && !was)
    for (Clip& c : clips_)
      if (c.parameter == name) c.elapsed = 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  for (const auto& [k, v] : bools_)
    if (k == name) return v;
  return false;
}

void Animator::AddClip(const std::string& parameter, float duration,
                       std::function<void(float)> apply, bool loop) {
  clips_.push_back(Clip{parameter, duration, loop, 0.0f, std::move(apply)});
}

float Animator::ClipTime(const std::string& parameter) const {
  for (const Clip& c : clips_)
    if (c.parameter == parameter) return c.elapsed;
  return 0.0f;
}

void Animator::Advance(float dt) {
  dt = std::max(dt, 0.0f);
  // By index: a clip function may add clips (a deque keeps the running one in place).
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (!GetBool(clips_[i].parameter)) continue;
    Clip& c = clips_[i];
    c.elapsed += dt;
    float t = 1.0f;
    if (c.duration > 0.0f) {
      // With duration 2 and elapsed 5, t is 0.5 when looping and 1 otherwise; elapsed itself is
      // not wrapped.
      t = c.loop ? std::fmod(c.elapsed, c.duration) / c.duration
                 : std::min(c.elapsed / c.duration, 1.0f);
    }
    if (c.apply) c.apply(t);
  }
}

}  // namespace Engine
