#include "engine/resources/Resources.h"

#include <algorithm>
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

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

bool Resources::IsValidName(std::string_view name) {
  if (name.empty()) return false;
  // True while the current segment has no character yet. That one flag refuses "/a" and "a//b" at
  // the slash, and "a/" at the final return.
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

std::vector<std::string> Resources::ListNames(std::string_view folder, std::string_view extension) {
  std::vector<std::string> names;
  if (!IsValidName(folder)) return names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(std::filesystem::path(ContentDir()) / folder, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    if (path.extension() != extension || !it->is_regular_file(ec)) continue;
    std::string name = path.stem().string();
    if (IsValidName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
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
  // Normalising removes the ".." by text alone: "/usr/bin/rollway" gives
  // "/usr/share/rollway/content". The folder must exist to be returned, which lets ContentDir fall
  // through to its last choice.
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
  // PathOf refuses bad names too, but only with an empty path; testing here first gives the caller
  // a warning that states the real reason.
  if (!Resources::IsValidName(name)) {
    Log::Warn("refused resource name '" + std::string(name) +
              "': use letters, digits, '_' and '-' in '/'-separated segments");
    return std::nullopt;
  }
  const std::filesystem::path path = Resources::PathOf(name, extension);
  std::error_code ec;
  // Also turns away directories, which exist but hold no text to read.
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warn("resource '" + std::string(name) + "' not found: no file '" + path.string() + "'");
    return std::nullopt;
  }
  // Binary mode keeps the bytes as stored, line endings included.
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that failed to open also leaves the text empty, so the stream is tested to tell that
  // from an empty file, which loads successfully as "".
  if (!in.is_open() || in.bad()) {
    Log::Warn("cannot read resource '" + path.string() + "'");
    return std::nullopt;
  }
  return text;
}
}  // namespace

std::string Resources::PathOf(std::string_view name, std::string_view extension) {
  if (!IsValidName(name)) return {};
  // The extension is appended as given; only the name is checked.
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
  // The order matters: LC_ALL outranks LC_MESSAGES, which outranks LANG. A variable set to an
  // empty string counts as unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0')
      return value;
  }
  return "C";
}

void Resources::OverrideLanguage(std::string code) { g_languageOverride = std::move(code); }

}  // namespace Engine
