#pragma once
// The engine's input queue. The window backend and the automation (scripts, the built-in player)
// both push pointer events here; the UI event system consumes them at the start of each frame.
// Positions are pixels of the game's screen (Scene::screenWidth x screenHeight, whatever the
// window's size) with the origin at the bottom left.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

struct PointerEvent {
  enum class Type { Press, Drag, Release };
  Type type = Type::Press;
  glm::vec2 position{0.0f};
};

class Input {
 public:
  void Push(const PointerEvent& e) {
    queue_.push_back(e);
    if (onPush) onPush(e);
  }
  // Sees every event pushed.
  std::function<void(const PointerEvent&)> onPush;
  // Sees every event as the frame that acts on it takes it (the command line records a run's
  // inputs with it, each under the frame it acts in).
  std::function<void(const PointerEvent&)> onTake;
  // Hands out the queued events and empties the queue.
  void Drain(std::vector<PointerEvent>& out) {
    out.swap(queue_);
    queue_.clear();
    if (onTake)
      for (const PointerEvent& e : out) onTake(e);
  }
  bool pending() const { return !queue_.empty(); }

  // Whether every finger on a touch screen counts (the newest leads the pointer), or only the
  // first until it lifts.
  bool multiTouch = true;

  // The pointer's state after the events handed out so far.
  glm::vec2 pointerPosition{0.0f};
  bool pointerHeld = false;

 private:
  std::vector<PointerEvent> queue_;
};

}  // namespace Engine
