#pragma once
// Plays a script's inputs into the running game, frame by frame: pointer steps go to the engine's
// input queue, a click presses and releases at the centre of the named button, a native message is
// handed to the game's native-side receiver, an open step opens a popup of the game's controller
// (the coin gifts, or the leaderboard through the same call its buttons make), back is the Escape
// key, pause the P key, move and enter the keys that move the focus between buttons and press it,
// focus and resize what the window told the game; quit ends the run.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "apps/rollway/Script.h"

namespace Engine {
class Scene;
class GameObject;
}  // namespace Engine

namespace Rollway {

// Presses and releases at the centre of `target`'s rectangle, as a finger tapping a button.
// False (nothing pushed) when the object is missing, inactive or not on a canvas.
bool ClickObject(Engine::Scene& scene, const Engine::GameObject* target);

class ScriptPlayer {
 public:
  using NativeSink = std::function<void(const std::string& message)>;
  // Hands out the script's steps in order; false when there are no more.
  using Source = std::function<bool(ScriptStep& step)>;

  ScriptPlayer(Engine::Scene& scene, Source source, NativeSink native)
      : scene_(scene), source_(std::move(source)), native_(std::move(native)) {}
  ScriptPlayer(Engine::Scene& scene, std::vector<ScriptStep> steps, NativeSink native);
  ~ScriptPlayer() { warnings.Flush(name); }
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Applies every step due at `frame` (steps of earlier frames not yet applied included).
  void Apply(int64_t frame);
  bool quitRequested() const { return quit_; }
  bool finished();

  // What a back step does (the game's Escape); a pause step (P); a focus step; a resize step.
  std::function<void()> onBack;
  std::function<void()> onPause;
  std::function<void(bool focused)> onFocus;
  std::function<void(int32_t width, int32_t height)> onResize;
  // Where a pointer step's position lies on the game's screen: a recording's canvas units, or a
  // script's window pixels, turned into the game's own. Unset: the positions are the game's.
  std::function<glm::vec2(double x, double y)> toScreen;
  // A move of the key focus (the arrows, Tab, the d-pad) and a press of it (Enter, the pad's A).
  std::function<void(Engine::FocusMove move)> onMove;
  std::function<void()> onEnter;
  // Told of every open step as it is applied (the run records it).
  std::function<void(const ScriptStep&)> onOpen;
  // What warnings about a step that cannot be played call the script (its file, when read from
  // one).
  std::string name = "script";
  // The warnings about steps that cannot be played, repeated ones counted.
  ScriptWarnings warnings;

 private:
  // Makes the next step pending; false when the source has no more.
  bool Peek();
  void Click(const ScriptStep& step);
  void Open(const ScriptStep& step);

  Engine::Scene& scene_;
  Source source_;
  NativeSink native_;
  ScriptStep pending_;
  bool havePending_ = false;
  bool ended_ = false;
  bool quit_ = false;
};

}  // namespace Rollway
