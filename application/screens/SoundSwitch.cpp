/*
 * Keeps the sound and music switches in step and shows the sound state on a button.
 */
#include "application/screens/SoundSwitch.h"

#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"

namespace Corvel::Application::Screens {

void ToggleSoundWithMusic() {
  // The sound is flipped first and its new state leads. Music is flipped only if it differs, so
  // sound coming on while music is already on leaves the music alone.
  const Sound::State sound = Sound::ChangeState();
  const Music::State music = Music::GetState();
  if (sound == Sound::State::ENABLE && music == Music::State::DISABLE) Music::ChangeState();
  if (sound == Sound::State::DISABLE && music == Music::State::ENABLE) Music::ChangeState();
}

void PaintSoundButton(UI::Button* button, const UI::Icon& enabled, const UI::Icon& disabled) {
  if (!button) return;
  switch (Sound::GetState()) {
    case Sound::State::DISABLE:
      button->ShowIcon(disabled);
      break;
    case Sound::State::ENABLE:
      button->ShowIcon(enabled);
      break;
  }
}

}  // namespace Corvel::Application::Screens
