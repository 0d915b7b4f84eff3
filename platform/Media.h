#pragma once
// Outward links asked for by the settings popup and the application entry button. The game's two
// social pages are web addresses from the content (set when the scene is built); whoever runs the
// game installs an opener that shows them (the desktop opens them in the system browser). With no
// opener, or no address for a page, a link opens nothing. Opening another application is not
// possible in this build and has no effect.
#include <functional>
#include <string>
#include <string_view>

namespace Corvel::Platform {

class Media {
 public:
  // Shows `address`, the web page of the link named `page` ("facebook" or "twitter").
  using Opener = std::function<void(const std::string& page, const std::string& address)>;

  static void OpenFacebook();
  static void OpenTwitter();
  static void OpenApplication(const std::string& id, const std::string& bundle);

  // The opener every link goes through; an empty one removes it.
  static void Install(Opener opener);
  // Forgets the opener and the addresses (a new process, for tests).
  static void Reset();

  // Whether `address` is a web page a link may open: "https://" or "http://" then a host, in
  // printable characters without spaces, at most 2000 of them.
  static bool IsWebAddress(std::string_view address);

  static std::string facebookPage;  // web addresses of the game's social pages; may be empty
  static std::string twitterPage;
};

}  // namespace Corvel::Platform
