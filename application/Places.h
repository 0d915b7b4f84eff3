#pragma once
// A race place written in the player's language. The English ordinal picks the key ("^1st",
// "^1nd", "^1rd", "^1th"), and each language's text for that key places the number: "1st",
// "1er", "2e", "1.", "1º", "1-й", "第1名", "1位", "1등". A language without the key shows the
// English form.
#include <cstdint>
#include <string>

namespace Corvel::Application {

struct Place {
  std::string before;  // what comes before the number ("第" in Chinese)
  std::string number;
  std::string after;  // what follows it ("st", "er", "位")
  std::string Whole() const { return before + number + after; }
  // The place as the race display writes it: the number big and the suffix small and raised
  // beside it. A suffix of punctuation only (the German "17.") sits on the line with the number:
  // raised, the dot would read as a stray mark.
  bool RaisedSuffix() const;
  std::string Big() const { return before + number + (RaisedSuffix() ? "" : after); }
  std::string Small() const { return RaisedSuffix() ? after : ""; }
};

// The English ordinal suffix of n: "st", "nd", "rd" or "th".
std::string OrdinalSuffix(int32_t n);
// The place n in the current language.
Place PlaceOf(int32_t n);

}  // namespace Corvel::Application
