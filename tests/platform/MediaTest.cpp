// The social links: which addresses a link may open, and that a link reaches the opener the game
// installed with its own page.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Media.h"

namespace {

using Corvel::Platform::Media;

TEST(Media, OnlyPlainWebAddressesAreOpened) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://www.example.org/rollway", true},
      {"http://example.org", true},
      {"https://example.org/a?b=c&d=%20e#f", true},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.org", false},
      {"--help", false},
      {"https://example.org/a b", false},    // a space would split the address in two
      {"https://example.org/\n--x", false},  // so would a line break
      {"https://exämple.org", false},        // letters beyond ASCII
      {"HTTPS://example.org", false},
      {"https://example.org/" + std::string(2000, 'a'), false},
  };
  for (const auto& [address, ok] : cases) EXPECT_EQ(Media::IsWebAddress(address), ok) << address;
}

TEST(Media, EachLinkOpensItsOwnPageThroughTheOpener) {
  std::vector<std::pair<std::string, std::string>> opened;
  Media::Reset();
  Media::OpenFacebook();  // no opener yet: nothing happens
  Media::Install([&](const std::string& page, const std::string& address) {
    opened.emplace_back(page, address);
  });
  Media::facebookPage = "https://example.org/face";
  Media::twitterPage = "https://example.org/bird";
  Media::OpenFacebook();
  Media::OpenTwitter();
  Media::OpenApplication("id", "bundle");  // no other application can be opened
  Media::twitterPage = "";                 // a link without a page opens nothing
  Media::OpenTwitter();
  Media::facebookPage = "file:///etc/passwd";  // nor does one that is no web page
  Media::OpenFacebook();
  EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{
                        {"facebook", "https://example.org/face"},
                        {"twitter", "https://example.org/bird"}}));
  Media::Reset();
  Media::OpenTwitter();
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
