#pragma once
// A modal error box on the desktop, for a refusal the player of a window must see (the terminal
// the game was started from may be nowhere in sight).
#include <string>

namespace Engine::Gl {

// Shows `message` under `title` and waits until the player closes the box. Returns false when
// no box can be shown: no display (or one without the core X fonts the box draws with), or the
// offscreen or dummy video driver of tests and servers.
bool ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace Engine::Gl
