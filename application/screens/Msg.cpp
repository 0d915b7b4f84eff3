#include "application/screens/Msg.h"

namespace Corvel::Application::Screens {

void Msg::ShowMsg(const std::string& text) {
  msg = text;
  Show();
}

}  // namespace Corvel::Application::Screens
