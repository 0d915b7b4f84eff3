#pragma once
// A popup that is a panel over a dim shade: it fades in over whatever the game is showing while
// its panel grows into place, and fades out again. Its buttons take presses only while it is
// shown, so a tap during the fade-out reaches nothing twice.
#include <vector>

#include "framework/app/Popup.h"

namespace Corvel::Entities {
class Button;
}

namespace Corvel::Application::Popups {

class PanelPopup : public Popup {
 public:
  static constexpr double kFade = 0.2;

  bool CustomShow() override;
  bool CustomHide() override;

  Node* panel = nullptr;
  std::vector<Corvel::Entities::Button*> controls;  // the panel's buttons

 protected:
  // Fills the panel just before it fades in.
  virtual void Refresh() {}

 private:
  void SetControls(bool interactable);
};

}  // namespace Corvel::Application::Popups
