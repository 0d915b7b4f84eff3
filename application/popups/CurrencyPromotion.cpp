#include "application/popups/CurrencyPromotion.h"

namespace Corvel::Application::Popups {

void CurrencyPromotion::Show(int32_t amount) {
  value = amount;
  Corvel::Popups::Popup::Show();
}

}  // namespace Corvel::Application::Popups
