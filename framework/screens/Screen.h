#pragma once
// A screen of the game. It is shown exactly while its node is created. Show and Hide take an
// action that runs once the transition has finished, which lets a state change show the next
// screen only after the previous one has gone.
//
// A screen may animate its own transitions: CustomShow / CustomHide return true to take over, and
// the screen then finishes by creating (or destroying) its node and calling OnShow (or OnHide).
// While a sequence named "tween.show" (or "tween.hide") plays on the screen, further Show (or
// Hide) requests are dropped together with their actions.
#include <functional>
#include <string>

#include "framework/Node.h"

namespace Corvel::Screens {

class Screen : public Node {
 public:
  using Action = std::function<void()>;

  std::string ClassName() const override { return "Corvel.Screens.Screen"; }

  // Shows the screen; `action` runs when it is shown (at once when it already is).
  void Show(Action action = {});
  // Hides the screen; `action` runs when it is hidden (at once when it already is).
  void Hide(Action action = {});
  // Hides a shown screen, shows a hidden one.
  void Toogle(Action action = {});

  virtual bool CustomShow() { return false; }
  virtual bool CustomHide() { return false; }
  // Run and clear the pending action. Overrides call the base version.
  virtual void OnShow();
  virtual void OnHide();

  Action showAction;
  Action hideAction;
};

}  // namespace Corvel::Screens
