#pragma once
// The leaderboard panel that the desktop social service opens in the window: the local player's
// records (best endless distance and the level reached) and a close button. It fades in over
// whatever the game is showing and reads the records each time it opens.
#include <string>

#include "framework/app/Popup.h"

namespace Corvel::Entities {
class Button;
class Text;
}  // namespace Corvel::Entities

namespace Corvel::Application::Popups {

class Leaderboard : public Popup {
 public:
  static constexpr double kFade = 0.2;

  std::string ClassName() const override { return "Leaderboard"; }

  bool CustomShow() override;
  bool CustomHide() override;
  virtual void OnClose();
  // Writes the records into the panel.
  void Refresh();

  Node* panel = nullptr;
  Corvel::Entities::Text* distance = nullptr;  // best endless distance, "^1"
  Corvel::Entities::Text* level = nullptr;     // level reached, "^1"
  Corvel::Entities::Button* close = nullptr;
};

}  // namespace Corvel::Application::Popups
