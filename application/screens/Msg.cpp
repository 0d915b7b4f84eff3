/*
 * Shows a short message at a place that depends on the controller's state, replacing the text if
 * one is already up. It goes away after autoHide seconds, or sooner when Tick sees that the state
 * has changed since ShowMsg stored it.
 */
#include "application/screens/Msg.h"

#include "application/Controller.h"
#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;

void Msg::ShowMsg(const std::string& text) {
  // At once, without a show animation, so a refusal is seen the moment it happens.
  if (!states.create && !GetTween("tween.show")) Create(true);
  if (imgBg) {
    SetScale(imgBg, 1.0);
    const Controller::State state = controller ? controller->state : Controller::State::NONE;
    shownIn_ = static_cast<int32_t>(state);
    SetPosition(imgBg, state == Controller::State::STORE  ? storePlace
                       : state == Controller::State::GAME ? racePlace
                                                          : place);
  }
  Show();
  Sound::Play(errorSound);
  msg = text;
  if (txtMsg) txtMsg->SetValue(text);
  // Stopping the old countdown gives a new message its full time: with autoHide at 2, a second
  // message after 1.5 s hides at 3.5 s, not at 2. Zero or less starts no countdown.
  if (autoHide > 0.0) {
    StopTween(kAutoHideTween);
    Sequence({Delay(this, autoHide), Name(this, kAutoHideTween),
              Tweener_Misc::Finish(this, [this] { Hide(); })});
  }
}

void Msg::Hide() { Corvel::Screens::Screen::Hide(); }

void Msg::Tick() {
  Screen::Tick();
  if (states.create && controller && static_cast<int32_t>(controller->state) != shownIn_) Hide();
}

}  // namespace Corvel::Application::Screens
