#pragma once
// Plays a script's inputs into the running game, frame by frame: pointer steps go to the engine's
// input queue, a click presses and releases at the centre of the named button, a native message is
// handed to the game's native-side receiver, quit ends the run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "apps/rollway/Script.h"

namespace Engine {
class Scene;
class GameObject;
}

namespace Rollway {

// Presses and releases at the centre of `target`'s rectangle, as a finger tapping a button.
// False (nothing pushed) when the object is missing, inactive or not on a canvas.
bool ClickObject(Engine::Scene& scene, const Engine::GameObject* target);

class ScriptPlayer {
 public:
  using NativeSink = std::function<void(const std::string& message)>;

  ScriptPlayer(Engine::Scene& scene, std::vector<ScriptStep> steps, NativeSink native)
      : scene_(scene), steps_(std::move(steps)), native_(std::move(native)) {}

  // Applies every step due at `frame` (steps of earlier frames not yet applied included).
  void Apply(int64_t frame);
  bool quitRequested() const { return quit_; }
  bool finished() const { return next_ >= steps_.size(); }

 private:
  void Click(const ScriptStep& step);

  Engine::Scene& scene_;
  std::vector<ScriptStep> steps_;
  NativeSink native_;
  size_t next_ = 0;
  bool quit_ = false;
};

}  // namespace Rollway
