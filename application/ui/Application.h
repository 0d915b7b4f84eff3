#pragma once
// A button that asks the platform to open another application (the maker's other games): after
// its button behaviour (its bound click handlers included) it hands `id` and `bundle` to the
// platform. This build cannot start an application and shows the page of the maker's other games
// instead; a screen leaves the button out when there is no such page.
#include <string>

#include "framework/entities/Button.h"

namespace Corvel::Application::UI {

class Application : public Corvel::Entities::Button {
 public:
  std::string ClassName() const override { return "Corvel.Application.UI.Application"; }

  void OnPointerClick() override;
  // Whether a click leads anywhere on this platform.
  static bool Available();

  std::string bundle;  // identifiers of the application to open
  std::string id;
};

}  // namespace Corvel::Application::UI
