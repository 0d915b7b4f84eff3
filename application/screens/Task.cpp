#include "application/screens/Task.h"

namespace Corvel::Application::Screens {

void Task::AddCoinAni(int32_t num) { pendingCoins += num; }

}  // namespace Corvel::Application::Screens
