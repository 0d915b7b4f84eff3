/*
 * Opens outward pages by name through one replaceable callback. Each link passes the same gate,
 * which looks up the page's address and needs both a callback and an acceptable address. Addresses
 * are read anew on each call, so a change takes effect at once.
 */
#include "platform/Media.h"

#include <utility>

namespace Corvel::Platform {
namespace {

Media::Opener& TheOpener() {
  // A local static is built on first use, so static objects elsewhere can install an opener during
  // start-up.
  static Media::Opener opener;
  return opener;
}

const std::string& AddressOf(std::string_view page) {
  static const std::string none;
  if (page == "facebook") return Media::facebookPage;
  if (page == "twitter") return Media::twitterPage;
  if (page == "rate") return Media::ratePage;
  if (page == "moreGames") return Media::moreGamesPage;
  return none;
}

void Open(const std::string& page) {
  // Calling an empty std::function would throw, so this test must come first.
  if (!Media::CanOpen(page)) return;
  TheOpener()(page, AddressOf(page));
}

}  // namespace

std::string Media::facebookPage;
std::string Media::twitterPage;
std::string Media::ratePage;
std::string Media::moreGamesPage;

void Media::OpenFacebook() { Open("facebook"); }

void Media::OpenTwitter() { Open("twitter"); }

void Media::OpenRate() { Open("rate"); }

void Media::OpenApplication(const std::string&, const std::string&) { Open("moreGames"); }

bool Media::CanOpen(std::string_view page) { return TheOpener() && IsWebAddress(AddressOf(page)); }

bool Media::IsWebAddress(std::string_view address) {
  constexpr size_t kMaxLength = 2000;
  if (address.size() > kMaxLength) return false;
  for (char c : address)
    if (c <= ' ' || c > '~') return false;  // controls, spaces and anything beyond ASCII
  for (std::string_view scheme : {"https://", "http://"}) {
    if (address.substr(0, scheme.size()) != scheme) continue;
    const std::string_view rest = address.substr(scheme.size());
    return !rest.empty() && rest.front() != '/';
  }
  return false;
}

void Media::Install(Opener opener) { TheOpener() = std::move(opener); }

void Media::Reset() {
  TheOpener() = nullptr;
  facebookPage.clear();
  twitterPage.clear();
  ratePage.clear();
  moreGamesPage.clear();
}

}  // namespace Corvel::Platform
