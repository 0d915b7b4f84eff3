#include "application/Places.h"

#include "platform/I18NManager.h"

namespace Corvel::Application {

std::string OrdinalSuffix(int32_t n) {
  if (n < 0) return "th";
  if ((n / 10) % 10 == 1) return "th";
  switch (n % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

bool Place::RaisedSuffix() const {
  for (char c : after) {
    const bool punctuation = (c >= '!' && c <= '/') || (c >= ':' && c <= '@');
    if (!punctuation) return true;
  }
  return false;
}

Place PlaceOf(int32_t n) {
  const std::string key = "^1" + OrdinalSuffix(n);
  std::string form = Platform::I18NManager::Instance().GetValue(key);
  // A translation without its number mark would lose the place: the English form stands in.
  size_t at = form.find("^1");
  if (at == std::string::npos) {
    form = key;
    at = 0;
  }
  // A value may end in the carriage return of a resource written with CRLF line ends.
  while (!form.empty() && (form.back() == '\r' || form.back() == '\n')) form.pop_back();
  return {form.substr(0, at), std::to_string(n), form.substr(at + 2)};
}

}  // namespace Corvel::Application
