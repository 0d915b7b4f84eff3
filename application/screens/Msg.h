#pragma once
// The message banner for refusals and notices. ShowMsg puts the text up at once (a new message
// replaces the text of a banner still shown); a tap on the banner hides it, and so does the
// banner's own timer when `autoHide` is above 0 (each message restarts it).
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

  Corvel::Entities::Text* txtMsg = nullptr;
  Node* imgBg = nullptr;
  double autoHide = 0.0;                      // seconds a message stays up; 0: until tapped
  Engine::AudioSource* errorSound = nullptr;  // played with each message (every one is a refusal)

  std::string msg;  // the text last shown
};

}  // namespace Corvel::Application::Screens
