/*
 * Each switch handler flips a setting held outside the popup, then repaints its own button by
 * reading that setting back, so the popup keeps no copy that could drift. Opening it repaints all
 * five through the same update methods, which picks up changes made elsewhere. The link handlers
 * only pass the press on to the platform layer.
 */
#include "application/popups/More.h"

#include "application/Controller.h"
#include "application/ghost/Ghost.h"
#include "application/screens/Menu.h"
#include "framework/Motion.h"
#include "framework/Storage.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "platform/AdsManager.h"
#include "platform/Media.h"

namespace Corvel::Application::Popups {

namespace {

// Disabled (1) shows the first picture, enabled (0) the second; any other state leaves it.
template <typename State>
void Paint(UI::Button* button, State state, const UI::Icon& disabled, const UI::Icon& enabled) {
  if (!button) return;
  // State is deduced from each caller's GetState(), so one body serves three separate types,
  // provided each has DISABLE and ENABLE.
  if (state == State::DISABLE)
    button->ShowIcon(disabled);
  else if (state == State::ENABLE)
    button->ShowIcon(enabled);
}

}  // namespace

void More::OnShow() {
  Popup::OnShow();
  UpdateButtons();
  // The flags follow the order in which the layout adds the links: Facebook, Twitter, Services.
  // The last is always true, so the leaderboard stays even when neither page can be opened.
  links.Show({Platform::Media::CanOpen("facebook"), Platform::Media::CanOpen("twitter"), true});
}

void More::OnHide() { Popup::OnHide(); }

void More::OnClose() { Hide(); }

void More::OnFacebook() { Platform::Media::OpenFacebook(); }

void More::OnTwitter() { Platform::Media::OpenTwitter(); }

void More::OnServices() { Platform::AdsManager::Instance().ShowLeaderboard(); }

void More::OnVibration() {
  Vibration::ChangeState();
  UpdateVibration();
}

void More::OnSound() {
  Sound::ChangeState();
  UpdateSound();
  // The menu's sound button under the popup shows the same switch; it must not show it stale.
  if (controller && controller->screens.menu) controller->screens.menu->UpdateButtonsStates();
}

void More::OnMusic() {
  Music::ChangeState();
  UpdateMusic();
}

void More::OnGhost() {
  // The choice changes first, because the save, the ghost's refresh and the icon all follow from
  // it.
  Ghosts::Ghost::SetShown(!Ghosts::Ghost::ShownByChoice());
  Storage::Save();
  if (controller && controller->ghost) controller->ghost->Refresh();
  UpdateGhost();
}

void More::OnMotion() {
  Motion::Change();
  UpdateMotion();
}

void More::UpdateButtons() {
  UpdateVibration();
  UpdateSound();
  UpdateMusic();
  UpdateGhost();
  UpdateMotion();
}

void More::UpdateMotion() {
  // Motion has no icon pair of its own and borrows the sound one; reduced motion counts as on.
  if (buttons.motion)
    buttons.motion->ShowIcon(Motion::Less() ? sprites.soundEnable : sprites.soundDisable);
}

void More::UpdateGhost() {
  if (buttons.ghost)
    buttons.ghost->ShowIcon(Ghosts::Ghost::ShownByChoice() ? sprites.soundEnable
                                                           : sprites.soundDisable);
}

void More::UpdateVibration() {
  Paint(buttons.vibration, Vibration::GetState(), sprites.vibrationDisable,
        sprites.vibrationEnable);
}

void More::UpdateSound() {
  Paint(buttons.sound, Sound::GetState(), sprites.soundDisable, sprites.soundEnable);
}

void More::UpdateMusic() {
  Paint(buttons.music, Music::GetState(), sprites.musicDisable, sprites.musicEnable);
}

}  // namespace Corvel::Application::Popups
