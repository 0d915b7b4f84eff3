#pragma once
// Makes and plays tweens and sequences. A new tween is pending until the next Update, which
// advances it by that update's whole delta (a tween made during an Update, in a callback, waits
// for the following one). Completed and killed tweens leave the manager at the end of an Update.
//
// Targets are opaque: the manager never reads through them, it only compares them when killing by
// target. Values are read and written through the getters and setters given.
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // An empty sequence (linear curve).
  TweenPtr Sequence();
  // Absolute moves (out-quad curve unless set otherwise).
  TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end,
              float duration);
  TweenPtr To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
              float duration);
  TweenPtr To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
              float duration);
  // Additive: each update adds the change of its own eased progress to the current value.
  TweenPtr By(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 change,
              float duration);
  // Euler degrees; each axis change wrapped into [-180, 180] (shortest way).
  TweenPtr RotateTo(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                    glm::vec3 endEuler, float duration);
  // A shake around the start value (see ShakeDriver). Its time runs linearly unless set otherwise,
  // so every segment takes the same share of the duration.
  TweenPtr Shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float duration,
                 float strength, int vibrato, float randomness, bool fade);

  // Advances every top-level tween that is playing by `scaledDelta` seconds (a negative or
  // non-finite delta counts as 0). Called again from inside a tween callback it does nothing.
  void Update(float scaledDelta);
  // Kill top-level tweens without completing them; steps inside sequences are not looked at.
  // An empty id and a null target match nothing. Both return how many were killed.
  int KillById(std::string_view id);
  int KillByTarget(const void* target);
  void KillAll();
  // Top-level tweens and sequences alive (pending or playing or paused).
  size_t ActiveCount() const;

  // Makes `tweens` tweens' storage, `sequences` of them with a sequence's timeline, and gives it
  // all to TweenStorage as spares (up to its bounds), so a burst of tweens later in the game (a
  // crash's debris) takes its memory from there instead of the heap. Nothing plays.
  void WarmStorage(size_t tweens, size_t sequences);

 private:
  TweenPtr Add(TweenPtr tween);
  template <typename Driver, typename... Args>
  TweenPtr Single(float duration, Args&&... args);
  template <typename Match>
  int KillMatching(Match match);
  static void Drop(Tween& tween);
  static void Compact(std::vector<TweenPtr>& list);

  std::vector<TweenPtr> live_;       // played by Update
  std::vector<TweenPtr> pending_;    // made since the last Update began
  std::vector<unsigned char> keep_;  // Update's scratch: which live tweens stay
  bool updating_ = false;
};

}  // namespace Engine
