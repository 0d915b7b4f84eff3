// The browser build's error box: the message takes the page's place (the page has no terminal).
#include "engine/gl/MessageBox.h"

#include "engine/web/PageBridge.h"

namespace Engine::Gl {

bool ShowErrorBox(const std::string& title, const std::string& message) {
  return Web::ShowError(title + ": " + message);
}

}  // namespace Engine::Gl
