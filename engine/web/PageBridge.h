#pragma once
// What the game asks of the page around it (web/index.html defines the other side). Each call
// does nothing when the page does not offer it.
#include <string>

namespace Engine::Web {

// Copies the saved files into the browser's storage (IndexedDB); several calls while a copy is
// under way are folded into one more copy after it.
void KeepFiles();
// Lets sound play from now on (browsers start a page's audio only after a touch, click or key).
void UnlockSound();
// The first frame is on the canvas: the page takes its loading bar away.
void FirstFrameShown();
// The run ended with `status`.
void RunEnded(int status);
// Shows `message` in place of the game; false when the page cannot.
bool ShowError(const std::string& message);
// Opens `address` in a new tab.
void OpenInNewTab(const std::string& address);
// Whether the device can vibrate (the page's vibration call exists); Vibrate runs it.
bool CanVibrate();
void Vibrate(int milliseconds);

}  // namespace Engine::Web
