// The browser build's link opener: a new tab of the browser the game runs in.
#include "engine/gl/Browser.h"

#include "engine/web/PageBridge.h"

namespace Engine::Gl {

bool OpenInBrowser(const std::string& address, std::string* /*error*/) {
  Web::OpenInNewTab(address);
  return true;
}

}  // namespace Engine::Gl
