/*
 * Hands the engine's requests to JavaScript on the page. Each Engine::Web function forwards to an
 * EM_JS body that looks up its Module hook or browser call when it runs, so a hook installed late
 * is still found. Strings cross as pointers into the module's memory, yes-or-no answers as 0 or 1.
 */
#include "engine/web/PageBridge.h"

#include <emscripten/emscripten.h>

// One JavaScript statement per function; the page's own script holds the rest.
// NOLINTBEGIN: the bodies are JavaScript.
EM_JS(void, rollway_keep_files, (), {
  if (Module.keepFiles) Module.keepFiles();
});
EM_JS(void, rollway_unlock_sound, (), {
  if (Module.unlockSound) Module.unlockSound();
});
EM_JS(void, rollway_first_frame, (), {
  if (Module.firstFrame) Module.firstFrame();
});
EM_JS(void, rollway_run_ended, (int status), {
  if (Module.runEnded) Module.runEnded(status);
});
// With noopener, window.open normally returns null; the second line matters only where a browser
// hands a window back.
EM_JS(void, rollway_open_tab, (const char* address), {
  var page = window.open(UTF8ToString(address), '_blank', 'noopener');
  if (page) page.opener = null;
});
EM_JS(int, rollway_show_error, (const char* message), {
  if (!Module.showError) return 0;
  Module.showError(UTF8ToString(message));
  return 1;
});
EM_JS(int, rollway_can_vibrate, (), {
  return typeof navigator != 'undefined' && typeof navigator.vibrate == 'function' ? 1 : 0;
});
EM_JS(void, rollway_vibrate, (int ms), {
  if (typeof navigator.vibrate == 'function') navigator.vibrate(ms);
});
// NOLINTEND

namespace Engine::Web {

void KeepFiles() { rollway_keep_files(); }
void UnlockSound() { rollway_unlock_sound(); }
void FirstFrameShown() { rollway_first_frame(); }
void RunEnded(int status) { rollway_run_ended(status); }
// The c_str() pointer is good only during the call, so the JavaScript side decodes it before
// returning.
bool ShowError(const std::string& message) { return rollway_show_error(message.c_str()) != 0; }
void OpenInNewTab(const std::string& address) { rollway_open_tab(address.c_str()); }
bool CanVibrate() { return rollway_can_vibrate() != 0; }
void Vibrate(int milliseconds) { rollway_vibrate(milliseconds); }

}  // namespace Engine::Web
