#pragma once
// The message banner for refusals and notices. ShowMsg puts the text up at once (a new message
// replaces the text of a banner still shown); a tap on the banner hides it, and so does the
// banner's own timer when `autoHide` is above 0 (each message restarts it). It sits at the top,
// except where the top holds the screen's own title or the race's progress: in the store it comes
// under the tabs, in a race beside the place, under the progress bar. A message belongs to the
// screen it was shown on: it goes when the game moves on to another state.
#include <glm/glm.hpp>
#include <string>

#include "framework/app/Screen.h"

namespace Engine {
class AudioSource;
}
namespace Corvel::Entities {
class Text;
}

namespace Corvel::Application::Screens {

class Msg : public Screen {
 public:
  static constexpr const char* kAutoHideTween = "tween.msg.hide";

  std::string ClassName() const override { return "Msg"; }

  // Shows the banner with `msg`.
  virtual void ShowMsg(const std::string& msg);
  // Hides the banner.
  void Hide();
  void Tick() override;

  Corvel::Entities::Text* txtMsg = nullptr;
  Node* imgBg = nullptr;
  double autoHide = 0.0;                      // seconds a message stays up; 0: until tapped
  glm::vec2 place{0.0f};                      // where the banner sits (its anchored position)...
  glm::vec2 storePlace{0.0f};                 // ... in the store
  glm::vec2 racePlace{0.0f};                  // ... in a race
  Engine::AudioSource* errorSound = nullptr;  // played with each message (every one is a refusal)

  std::string msg;  // the text last shown

 private:
  int32_t shownIn_ = 0;  // the controller's state when the message came
};

}  // namespace Corvel::Application::Screens
