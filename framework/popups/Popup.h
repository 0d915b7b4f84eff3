#pragma once
// A popup: shown and hidden like a screen (see ShowHideNode), with one difference: a request for
// the state the popup is already in does nothing at all (its action does not run).
#include <string>

#include "framework/ShowHideNode.h"

namespace Corvel::Popups {

class Popup : public ShowHideNode {
 public:
  Popup() : ShowHideNode(Repeat::Ignore) {}

  std::string ClassName() const override { return "Corvel.Popups.Popup"; }
};

}  // namespace Corvel::Popups
