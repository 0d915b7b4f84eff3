#pragma once
// Opening a web page in the desktop's browser. SDL hands the address to the system's opener as
// one argument, with no shell in between, so the address cannot run anything.
#include <string>

namespace Engine::Gl {

// Asks the system to show `address`; false with the reason in `error` (when not null) if it
// could not be handed over. The page opens in its own program: the game does not wait for it.
bool OpenInBrowser(const std::string& address, std::string* error);

}  // namespace Engine::Gl
