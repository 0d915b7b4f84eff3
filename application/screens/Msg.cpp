#include "application/screens/Msg.h"

#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;

void Msg::ShowMsg(const std::string& text) {
  // At once, without a show animation, so a refusal is seen the moment it happens.
  if (!states.create && !GetTween("tween.show")) Create(true);
  if (imgBg) SetScale(imgBg, 1.0);
  Show();
  Sound::Play(errorSound);
  msg = text;
  if (txtMsg) txtMsg->SetValue(text);
  if (autoHide > 0.0) {
    StopTween(kAutoHideTween);
    Sequence({Delay(this, autoHide), Name(this, kAutoHideTween),
              Tweener_Misc::Finish(this, [this] { Hide(); })});
  }
}

void Msg::Hide() { Corvel::Screens::Screen::Hide(); }

}  // namespace Corvel::Application::Screens
