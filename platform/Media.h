#pragma once
// Outward links asked for by the settings popup and the application entry button. This build
// opens no page and no application: the calls are accepted and have no effect.
#include <string>

namespace Corvel::Platform {

class Media {
 public:
  static void OpenFacebook();
  static void OpenTwitter();
  static void OpenApplication(const std::string& id, const std::string& bundle);
};

}  // namespace Corvel::Platform
