#pragma once
// The sound button of the menu and of the results: one press switches the sound, and the music
// follows it, so the two always end equal; its icon shows the sound switch.
#include "framework/app/Button.h"

namespace Corvel::Application::Screens {

// Toggles the sound switch and brings the music switch to the same state.
void ToggleSoundWithMusic();

// Gives `button` the picture of the present sound state (disabled or enabled); null does nothing.
void PaintSoundButton(UI::Button* button, const UI::Icon& enabled, const UI::Icon& disabled);

}  // namespace Corvel::Application::Screens
