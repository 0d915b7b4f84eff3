#pragma once
// Watches the running game for the trace: every state change of the controller, every obstacle
// figure laid, and every 60 frames a snapshot of the player's ball and progress and, while a
// ghost runs, where the ghost is.
#include <cstdint>
#include <string>

#include "apps/rollway/Trace.h"

namespace Corvel::Application {
class Controller;
}

namespace Rollway {

class GameTrace {
 public:
  GameTrace(Trace& trace, Corvel::Application::Controller& controller)
      : trace_(trace), controller_(controller) {}

  // Records a state change (called by the controller's state observer).
  void OnStateChanged(int32_t from, int32_t to);
  // Records an obstacle figure laid (called by the controller's figure observer).
  void OnFigureLaid(const std::string& figure, float x, float z);
  // Called after every frame: writes the snapshot on every 60th.
  void AfterFrame(int64_t frame);
  // The last line: frame, state, coins, level.
  void End(int64_t frame);

 private:
  Trace& trace_;
  Corvel::Application::Controller& controller_;
  int32_t lastState_ = 0;
};

}  // namespace Rollway
