#include "framework/popups/Popup.h"

#include <utility>

namespace Corvel::Popups {

void Popup::Show(Action action) {
  if (states.create) return;
  if (GetTween("tween.show")) return;
  showAction = std::move(action);
  if (CustomShow()) return;
  Create(true);
  OnShow();
}

void Popup::Hide(Action action) {
  if (!states.create) return;
  if (GetTween("tween.hide")) return;
  hideAction = std::move(action);
  if (CustomHide()) return;
  Destroy(true);
  OnHide();
}

void Popup::Toogle(Action action) {
  if (states.create) {
    Hide(std::move(action));
  } else {
    Show(std::move(action));
  }
}

// The action is taken out before it runs, so that it may itself show or hide this popup.
void Popup::OnShow() {
  Action action = std::exchange(showAction, nullptr);
  if (action) action();
}

void Popup::OnHide() {
  Action action = std::exchange(hideAction, nullptr);
  if (action) action();
}

}  // namespace Corvel::Popups
