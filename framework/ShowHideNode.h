#pragma once
// The body screens and popups share: a node that is shown exactly while it is created. Show and
// Hide take an action that runs once the transition has finished, which lets a state change show
// the next view only after the previous one has gone.
//
// A view may animate its own transitions: CustomShow / CustomHide return true to take over, and
// the view then finishes by creating (or destroying) its node and calling OnShow (or OnHide).
// While a sequence named "tween.show" (or "tween.hide") plays on the view, further Show (or Hide)
// requests are dropped together with their actions.
//
// Screens and popups differ in one thing only: what a request for the state the view is already
// in does with its action (see Repeat).
#include <functional>

#include "framework/Node.h"

namespace Corvel {

class ShowHideNode : public Node {
 public:
  using Action = std::function<void()>;

  // Shows the view; `action` runs when it is shown.
  void Show(Action action = {});
  // Hides the view; `action` runs when it is hidden.
  void Hide(Action action = {});
  // Hides a shown view, shows a hidden one.
  void Toogle(Action action = {});

  virtual bool CustomShow() { return false; }
  virtual bool CustomHide() { return false; }
  // Run and clear the pending action. Overrides call the base version.
  virtual void OnShow();
  virtual void OnHide();

  Action showAction;
  Action hideAction;

 protected:
  // A request for the state the view is already in: RunAction runs its action at once (a
  // screen), Ignore drops the request and its action (a popup).
  enum class Repeat { RunAction, Ignore };
  explicit ShowHideNode(Repeat repeat) : repeat_(repeat) {}

 private:
  Repeat repeat_;
};

}  // namespace Corvel
