#pragma once
// The leaderboard panel that the desktop social service opens in the window: the local player's
// records (best endless distance and the level reached) and a close button. It fades in over
// whatever the game is showing and reads the records each time it opens.
#include <string>

#include "application/popups/PanelPopup.h"

namespace Corvel::Entities {
class Text;
}  // namespace Corvel::Entities

namespace Corvel::Application {
class Counter;
}

namespace Corvel::Application::Popups {

class Leaderboard : public PanelPopup {
 public:
  // `counter`: where the records are kept.
  explicit Leaderboard(const Counter* counter = nullptr) : counter_(counter) {}

  std::string ClassName() const override { return "Leaderboard"; }

  virtual void OnClose();
  // Writes the records into the panel.
  void Refresh() override;

  Corvel::Entities::Text* distance = nullptr;  // best endless distance, "^1"
  Corvel::Entities::Text* level = nullptr;     // level reached, "^1"
  Corvel::Entities::Button* close = nullptr;

 private:
  const Counter* counter_;
};

}  // namespace Corvel::Application::Popups
