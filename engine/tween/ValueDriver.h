#pragma once
// Moves a value of type T (float, glm::vec3, glm::vec4) from the value read at the start to a
// fixed end value, through a getter and a setter.
#include <functional>
#include <glm/glm.hpp>
#include <utility>

#include "engine/tween/TweenDriver.h"

namespace Engine {

template <typename T>
class ValueDriver : public TweenDriver {
 public:
  ValueDriver(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), start_(end), end_(end) {}

  void Begin() override { start_ = get_ ? get_() : end_; }

  void Apply(double offset, float eased) override {
    if (!set_) return;
    // Mixing the two ends (rather than start + change x eased) lands exactly on the end value.
    T shift = (end_ - start_) * static_cast<float>(offset);
    set_(glm::mix(start_ + shift, end_ + shift, eased));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_;
  T end_;
};

}  // namespace Engine
