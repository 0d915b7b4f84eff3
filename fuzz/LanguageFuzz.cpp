// Any bytes as a language file: parsing keeps only lines with exactly one '=', and the check
// reports without failing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/I18NManager.h"
#include "platform/LanguageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = Corvel::Platform::I18NManager::Parse(text);
  for (const auto& [key, value] : parsed.entries)
    if (key.find('=') != std::string::npos || value.find('=') != std::string::npos ||
        key.find('\n') != std::string::npos || value.find('\n') != std::string::npos)
      std::abort();
  const std::set<std::string> keys = {"WIN", "FAILED", ""};
  Corvel::Platform::LanguageCheck::Check("fuzz.txt", text, keys);
  return 0;
}
