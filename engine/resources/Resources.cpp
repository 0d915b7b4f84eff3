#include "engine/resources/Resources.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

// The content folder relative to the installed executable's folder.
#ifndef ROLLWAY_CONTENT_RELATIVE
#define ROLLWAY_CONTENT_RELATIVE "../share/rollway/content"
#endif

namespace Engine {
namespace {

std::string g_contentDir;
// The note a build folder holds naming the repository's content folder (see CMakeLists.txt).
constexpr const char* kBuildTreeNote = "rollway-build-tree.txt";
std::string g_languageOverride;

constexpr std::array<const char*, 10> kGameCodes = {"Chinese", "ChineseTW", "English", "DE", "ES",
                                                    "FR",      "JA",        "KO",      "PT", "RU"};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

bool AllLetters(std::string_view s) {
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

bool AllDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Splits "zh-Hant_TW" into its '_'/'-' separated parts.
std::vector<std::string> LocaleParts(std::string_view locale) {
  std::vector<std::string> parts(1);
  for (char c : locale) {
    if (c == '_' || c == '-') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::string ChineseVariant(const std::vector<std::string>& parts) {
  std::string script;
  std::string region;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.size() == 4 && AllLetters(part)) script = Lowered(part);
    if ((part.size() == 2 && AllLetters(part)) || (part.size() == 3 && AllDigits(part))) {
      region = Lowered(part);
    }
  }
  // The script decides when given; otherwise the region; Chinese with no known variant is
  // shown in traditional characters.
  if (script == "hans") return "Chinese";
  if (script == "hant") return "ChineseTW";
  if (region == "cn" || region == "sg" || region == "my") return "Chinese";
  return "ChineseTW";
}

}  // namespace

bool Resources::IsValidName(std::string_view name) {
  if (name.empty()) return false;
  bool segmentEmpty = true;
  for (char c : name) {
    if (c == '/') {
      if (segmentEmpty) return false;
      segmentEmpty = true;
    } else if (IsNameChar(c)) {
      segmentEmpty = false;
    } else {
      return false;
    }
  }
  return !segmentEmpty;
}

void Resources::SetContentDir(std::string path) { g_contentDir = std::move(path); }

std::string Resources::ContentDir() {
  if (!g_contentDir.empty()) return g_contentDir;
  if (const char* env = std::getenv("ROLLWAY_CONTENT"); env != nullptr && env[0] != '\0')
    return env;
  // The running program's own path does not change, so the folder is looked up once.
  static const std::string found = [] {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a path of its own (no /proc), the program looks in the current folder.
    if (ec) return std::string("content");
    if (std::string dir = InstalledContentDir(exe.string()); !dir.empty()) return dir;
    if (std::string dir = BuildTreeContentDir(exe.string()); !dir.empty()) return dir;
    // Nothing there: name the folder an installed game expects, so the error that follows
    // points at a place on this machine.
    return (exe.parent_path() / ROLLWAY_CONTENT_RELATIVE).lexically_normal().string();
  }();
  return found;
}

std::string Resources::InstalledContentDir(const std::string& executable) {
  const std::filesystem::path dir =
      (std::filesystem::path(executable).parent_path() / ROLLWAY_CONTENT_RELATIVE)
          .lexically_normal();
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec) ? dir.string() : std::string();
}

std::string Resources::BuildTreeContentDir(const std::string& executable) {
  // The build writes its note at the top of the build folder; the programs sit at most a few
  // folders below it (apps/rollway, tests, bench).
  constexpr int kLevels = 4;
  std::filesystem::path dir = std::filesystem::path(executable).parent_path();
  for (int level = 0; level < kLevels && !dir.empty(); ++level) {
    std::ifstream note(dir / kBuildTreeNote);
    std::string content;
    if (note && std::getline(note, content) && !content.empty()) {
      std::error_code ec;
      return std::filesystem::is_directory(content, ec) ? content : std::string();
    }
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

namespace {
std::optional<std::string> LoadWithExtension(std::string_view name, std::string_view extension) {
  if (!Resources::IsValidName(name)) {
    Log::Warn("refused resource name '" + std::string(name) +
              "': use letters, digits, '_' and '-' in '/'-separated segments");
    return std::nullopt;
  }
  const std::filesystem::path path = Resources::PathOf(name, extension);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warn("resource '" + std::string(name) + "' not found: no file '" + path.string() + "'");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    Log::Warn("cannot read resource '" + path.string() + "'");
    return std::nullopt;
  }
  return text;
}
}  // namespace

std::string Resources::PathOf(std::string_view name, std::string_view extension) {
  if (!IsValidName(name)) return {};
  return (std::filesystem::path(ContentDir()) / (std::string(name) + std::string(extension)))
      .string();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  return LoadWithExtension(name, ".txt");
}

std::optional<std::string> Resources::LoadJson(std::string_view name) {
  return LoadWithExtension(name, ".json");
}

std::string Resources::DeviceLanguage() {
  if (!g_languageOverride.empty()) return g_languageOverride;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0')
      return value;
  }
  return "C";
}

void Resources::OverrideLanguage(std::string code) { g_languageOverride = std::move(code); }

std::string Resources::GameLanguageCode(std::string_view locale) {
  // Drop the codeset ("pt_BR.UTF-8") and the modifier ("sr_RS@latin").
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::string lowered = Lowered(locale);
  for (const char* code : kGameCodes) {
    if (lowered == Lowered(code)) return code;
  }
  std::vector<std::string> parts = LocaleParts(locale);
  std::string language = Lowered(parts.front());
  if (language == "zh") return ChineseVariant(parts);
  struct Mapping {
    const char* language;
    const char* code;
  };
  static constexpr std::array<Mapping, 7> kLanguages = {{{"de", "DE"},
                                                         {"es", "ES"},
                                                         {"fr", "FR"},
                                                         {"ja", "JA"},
                                                         {"ko", "KO"},
                                                         {"pt", "PT"},
                                                         {"ru", "RU"}}};
  for (const Mapping& m : kLanguages) {
    if (language == m.language) return m.code;
  }
  return "English";
}

}  // namespace Engine
