#pragma once
// Checks a language resource the way a translator would want to hear about it: the text must be
// UTF-8, every line an entry "KEY=VALUE" (see I18NManager), no key twice, and every key the game
// looks up present. Problems are warnings: a label without its line shows its key, so the game
// always plays on.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Corvel::Platform::LanguageCheck {

// Keys the game's code looks up itself (the screens' labels bring their own keys). A key that
// code starts to use joins this list.
const std::vector<std::string>& CodeKeys();

// The offset of the first byte that breaks UTF-8 (overlong forms, surrogates and values past
// U+10FFFF included), or npos when the whole text is valid.
size_t FirstInvalidUtf8(std::string_view text);

// The problems of the resource `name` holding `text`, each a line naming the resource; `keys` are
// the keys it must hold. Empty when it is sound.
std::vector<std::string> Check(const std::string& name, std::string_view text,
                               const std::set<std::string>& keys);

}  // namespace Corvel::Platform::LanguageCheck
