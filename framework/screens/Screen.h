#pragma once
// A screen of the game: shown and hidden as ShowHideNode describes. A request for the state the
// screen is already in runs its action at once.
#include <string>

#include "framework/ShowHideNode.h"

namespace Corvel::Screens {

class Screen : public ShowHideNode {
 public:
  Screen() : ShowHideNode(Repeat::RunAction) {}

  std::string ClassName() const override { return "Corvel.Screens.Screen"; }
};

}  // namespace Corvel::Screens
