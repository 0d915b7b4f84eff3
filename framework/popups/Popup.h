#pragma once
// A popup: shown and hidden like a screen, with custom transitions and completion actions, with
// one difference: a request for the state the popup is already in does nothing at all (its action
// does not run).
#include <functional>
#include <string>

#include "framework/Node.h"

namespace Corvel::Popups {

class Popup : public Node {
 public:
  using Action = std::function<void()>;

  std::string ClassName() const override { return "Corvel.Popups.Popup"; }

  void Show(Action action = {});
  void Hide(Action action = {});
  void Toogle(Action action = {});

  virtual bool CustomShow() { return false; }
  virtual bool CustomHide() { return false; }
  // Run and clear the pending action. Overrides call the base version.
  virtual void OnShow();
  virtual void OnHide();

  Action showAction;
  Action hideAction;
};

}  // namespace Corvel::Popups
