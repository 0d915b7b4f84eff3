/*
 * Runs the inherited click behaviour first, then hands the platform id before bundle; Available
 * checks "moreGames" instead.
 */
#include "application/ui/Application.h"

#include "platform/Media.h"

namespace Corvel::Application::UI {

void Application::OnPointerClick() {
  Button::OnPointerClick();
  Platform::Media::OpenApplication(id, bundle);
}

bool Application::Available() { return Platform::Media::CanOpen("moreGames"); }

}  // namespace Corvel::Application::UI
