#pragma once
// The browser's main loop: the game in a web page's canvas (the element with id "canvas"),
// drawn with WebGL2 by the desktop's renderer.
//
// - Frames: the page calls back once per animation frame, at whatever rate the screen has. The
//   game still advances in frames of its own fixed length: each callback runs the frames the
//   real time owes (the same StepClock as the desktop window), then draws once, blended between
//   the last two game frames (FrameBlend) so a 90 or 120 Hz screen shows smooth motion. With
//   WindowOptions::frameEveryDraw each callback runs exactly one game frame instead (measured
//   runs), or as many as fit in a few milliseconds when WindowOptions::unthrottled is set too.
// - Size: the canvas is given the pixels of its place on the page times the device pixel ratio,
//   re-read every frame, so a resize or a turn of the phone takes effect at the next frame.
// - Input: touch (the first finger down steers; the others are ignored until it lifts), the mouse
//   (left button), and the keyboard as on the desktop (KeyRoutes: in a race left/right or A/D
//   steer, up, W or space swipe up; over buttons the arrows and Tab move a focus and Enter or space
//   presses it; Escape is back, P pauses). Touches are taken from the page, so it neither scrolls
//   nor zooms nor opens a menu on a long press.
// - Hidden page (another tab, the phone's home screen): like a desktop window losing focus, the
//   game shows its pause, whatever is held is let go, and no frame runs until the page is visible
//   again; the time spent away is not handed to the game.
// - Saves: the preference store's file lives in the page's storage (IndexedDB); after each frame
//   in which the store committed, and whenever the page is hidden, the page copies it there.
#include <functional>

#include "engine/app/Runner.h"
#include "engine/gl/Window.h"

namespace Engine::Web {

// Starts the frames and hands control back to the browser: the calling function never returns
// (its stack is dropped, so everything the run uses must live elsewhere; `options` and `hooks`
// are copied). `ended` runs once the frame limit or the quit hook ends the run, with the status
// a desktop run would return; the page then stays as it was last drawn. On failure (no WebGL2)
// `ended` runs at once with status 1 after a message on stderr.
void RunPage(Scene& scene, const Gl::WindowOptions& options, const FrameHooks& hooks,
             std::function<void(int status)> ended);

}  // namespace Engine::Web
