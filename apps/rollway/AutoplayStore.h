#pragma once
// The built-in player's visits to the store, so long autoplayed runs pass through every store
// path: now and then a free-coins video, then the skin list, where it buys the cheapest skin it can
// afford, or else puts on the next skin it owns, or else tries the cheapest one anyway and is
// refused; then a pack of flies when it has none, and back. Rows out of view are first scrolled
// into it with a drag, as a finger would. Every step is a pointer event, one step at a time.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Input.h"

namespace Engine {
class Scene;
}
namespace Corvel::Application {
class Controller;
}

namespace Rollway {

class StoreVisit {
 public:
  StoreVisit(Engine::Scene& scene, Corvel::Application::Controller& controller)
      : scene_(scene), controller_(controller) {}

  // Whether the menu's press should open the store this time: every third menu visit.
  static bool Due(int32_t menuVisits) { return menuVisits % 3 == 2; }
  // A visit starts (the store has just opened).
  void Begin(int64_t frame);
  // One frame in the store: at most one click or one step of a drag.
  void Step(int64_t frame);

  int32_t visits() const { return visits_; }

 private:
  enum class Stage { Video, BallTab, Choose, Reach, ItemTab, Fly, Back, Done };
  bool Click(const std::string& path);
  // The skin row to press, by its path, or empty when the list shows none.
  std::string ChooseRow();
  void Scroll(const std::string& row);

  Engine::Scene& scene_;
  Corvel::Application::Controller& controller_;
  Stage stage_ = Stage::Done;
  int64_t since_ = 0;  // frame the visit began
  int64_t last_ = 0;   // frame of the last action
  int32_t visits_ = 0;
  int32_t attempts_ = 0;  // drags made to bring the row into view
  int32_t videos_ = 0;    // coin videos watched in this visit
  std::string row_;
  std::vector<Engine::PointerEvent> gesture_;  // the rest of a drag, one event per frame
};

}  // namespace Rollway
