#include "framework/screens/Screen.h"

#include <utility>

namespace Corvel::Screens {

void Screen::Show(Action action) {
  if (states.create) {
    if (action) action();
    return;
  }
  if (GetTween("tween.show")) return;
  showAction = std::move(action);
  if (CustomShow()) return;
  Create(true);
  OnShow();
}

void Screen::Hide(Action action) {
  if (!states.create) {
    if (action) action();
    return;
  }
  if (GetTween("tween.hide")) return;
  hideAction = std::move(action);
  if (CustomHide()) return;
  Destroy(true);
  OnHide();
}

void Screen::Toogle(Action action) {
  if (states.create) {
    Hide(std::move(action));
  } else {
    Show(std::move(action));
  }
}

// The action is taken out before it runs, so that it may itself show or hide this screen (and
// leave a new pending action) without being cut short.
void Screen::OnShow() {
  Action action = std::exchange(showAction, nullptr);
  if (action) action();
}

void Screen::OnHide() {
  Action action = std::exchange(hideAction, nullptr);
  if (action) action();
}

}  // namespace Corvel::Screens
