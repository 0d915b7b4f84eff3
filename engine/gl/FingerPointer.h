#pragma once
// A touch screen's fingers as the game's one pointer, the same in the window and in the page.
// With multi-touch (Input::multiTouch, on unless the content switches it off) the newest finger
// leads: it takes the pointer from the one before (a release there, a press here), and when the
// leader lifts, the newest finger still down takes the pointer back. Without it the first finger
// steers and the others are ignored until it lifts.
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/scene/Input.h"

namespace Engine::Gl {

class FingerPointer {
 public:
  // A finger touched at `p` (the game's screen pixels). A finger already down is ignored.
  void Down(int64_t id, glm::vec2 p, Input& input);
  void Move(int64_t id, glm::vec2 p, Input& input);
  // The finger lifted or the system took it away.
  void Up(int64_t id, glm::vec2 p, Input& input);
  // Forgets every finger without a release (the caller sends one when it lets go of all).
  void Reset() { fingers_.clear(); }

  bool held() const { return !fingers_.empty(); }

 private:
  int64_t leader_ = 0;
  // The fingers down that count, in the order they touched, with their last positions.
  std::vector<std::pair<int64_t, glm::vec2>> fingers_;
};

}  // namespace Engine::Gl
