#include "application/popups/More.h"

namespace Corvel::Application::Popups {

void More::OnClose() { Hide(); }
void More::OnFacebook() {}
void More::OnTwitter() {}
void More::OnServices() {}
void More::OnVibration() {}
void More::OnSound() {}
void More::OnMusic() {}

}  // namespace Corvel::Application::Popups
