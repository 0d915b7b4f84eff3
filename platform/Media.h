#pragma once
// Outward links asked for by the social buttons, the rating buttons and the application entry
// button ("more games"). The game's pages (two social pages, the rating page and the page of the
// maker's other games) are web addresses from the content (set when the scene is built); whoever
// runs the game installs an opener that shows them (the desktop opens them in the system browser).
// With no opener, or no address for a page, a link opens nothing, and the screens leave out the
// button that would lead there. This build cannot start another application: the application
// entry button opens the page of the maker's other games instead.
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
  static void OpenRate();
  static void OpenApplication(const std::string& id, const std::string& bundle);

  // Whether the link named `page` ("facebook", "twitter", "rate" or "moreGames") leads somewhere:
  // an opener is installed and the page has a web address.
  static bool CanOpen(std::string_view page);

  // The opener every link goes through; an empty one removes it.
  static void Install(Opener opener);
  // Forgets the opener and the addresses (a new process, for tests).
  static void Reset();

  // Whether `address` is a web page a link may open: "https://" or "http://" then a host, in
  // printable characters without spaces, at most 2000 of them.
  static bool IsWebAddress(std::string_view address);

  static std::string facebookPage;  // web addresses of the game's social pages; may be empty
  static std::string twitterPage;
  static std::string ratePage;       // the rating page of the game
  static std::string moreGamesPage;  // the page of the maker's other games
};

}  // namespace Corvel::Platform
