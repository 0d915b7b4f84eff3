/*
 * Sends both social links through Open, which passes the page name and address to the installed
 * opener. An address that IsWebAddress refuses, the empty one included, goes no further.
 */
#include "platform/Media.h"

#include <utility>

namespace Corvel::Platform {
namespace {

// A function-local static is built on first use, so Install works even during the start-up of
// other globals.
Media::Opener& TheOpener() {
  static Media::Opener opener;
  return opener;
}

void Open(const std::string& page, const std::string& address) {
  if (!Media::IsWebAddress(address) || !TheOpener()) return;
  TheOpener()(page, address);
}

}  // namespace

std::string Media::facebookPage;
std::string Media::twitterPage;

void Media::OpenFacebook() { Open("facebook", facebookPage); }

void Media::OpenTwitter() { Open("twitter", twitterPage); }

void Media::OpenApplication(const std::string&, const std::string&) {}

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
}

}  // namespace Corvel::Platform
