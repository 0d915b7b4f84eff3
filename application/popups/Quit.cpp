/*
 * Reports a confirmed quit at most once, and only while the popup is created.
 */
#include "application/popups/Quit.h"

namespace Corvel::Application::Popups {

void Quit::OnStay() { Hide(); }

void Quit::OnQuit() {
  if (!states.create || confirmed_) return;
  confirmed_ = true;
  if (onQuit) onQuit();
}

}  // namespace Corvel::Application::Popups
