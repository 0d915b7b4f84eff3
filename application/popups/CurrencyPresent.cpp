#include "application/popups/CurrencyPresent.h"

namespace Corvel::Application::Popups {

void CurrencyPresent::Show(int32_t giftType) {
  type = giftType;
  Corvel::Popups::Popup::Show();
}

void CurrencyPresent::OnAction() {}

void CurrencyPresent::OnClose() { Hide(); }

}  // namespace Corvel::Application::Popups
