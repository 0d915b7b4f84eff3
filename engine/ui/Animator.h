#pragma once
// A small state-driven animation player: a set of named bool parameters, and clips keyed by a
// parameter name. A clip plays while its parameter is true: each late stage it advances by the
// frame's scaled time and calls its function with the normalized time t in [0, 1] (looping clips
// wrap around, others hold at 1). Setting a parameter from false to true restarts its clips from
// the beginning; setting it false leaves them where they are. Parameters keep their values while
// the object is inactive. The EventSystem drives every animator of its scene.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

class Animator : public Component {
 public:
  std::string ClassName() const override { return "Animator"; }

  void SetBool(const std::string& name, bool value);
  // False for a parameter never set.
  bool GetBool(const std::string& name) const;

  // A clip of `duration` seconds played while `parameter` is true.
  void AddClip(const std::string& parameter, float duration, std::function<void(float t)> apply,
               bool loop = true);
  // Seconds the parameter's first clip has played since it last started (0 when none).
  float ClipTime(const std::string& parameter) const;

  // Advances the clips of the true parameters by dt seconds.
  void Advance(float dt);

 private:
  struct Clip {
    std::string parameter;
    float duration = 1.0f;
    bool loop = true;
    float elapsed = 0.0f;
    std::function<void(float)> apply;
  };
  std::vector<std::pair<std::string, bool>> bools_;
  std::deque<Clip> clips_;
};

}  // namespace Engine
