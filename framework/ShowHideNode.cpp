#include "framework/ShowHideNode.h"

#include <utility>

namespace Corvel {

void ShowHideNode::Show(Action action) {
  if (states.create) {
    if (repeat_ == Repeat::RunAction && action) action();
    return;
  }
  if (GetTween("tween.show")) return;
  showAction = std::move(action);
  if (CustomShow()) return;
  Create(true);
  OnShow();
}

void ShowHideNode::Hide(Action action) {
  if (!states.create) {
    if (repeat_ == Repeat::RunAction && action) action();
    return;
  }
  if (GetTween("tween.hide")) return;
  hideAction = std::move(action);
  if (CustomHide()) return;
  Destroy(true);
  OnHide();
}

void ShowHideNode::Toogle(Action action) {
  if (states.create) {
    Hide(std::move(action));
  } else {
    Show(std::move(action));
  }
}

// The action is taken out before it runs, so that it may itself show or hide this view (and
// leave a new pending action) without being cut short.
void ShowHideNode::OnShow() {
  Action action = std::exchange(showAction, nullptr);
  if (action) action();
}

void ShowHideNode::OnHide() {
  Action action = std::exchange(hideAction, nullptr);
  if (action) action();
}

}  // namespace Corvel
