#pragma once
// Text resources by name, and the device's locale.
//
// A resource name is a relative path of segments made of letters, digits, '_' and '-', joined by
// '/'; "i18n/English" reads `<content>/i18n/English.txt`. Anything else ("..", absolute paths,
// backslashes, dots, empty segments) is refused with a warning, so a name can never leave the
// content folder. The content folder is, by priority: SetContentDir (the --content-dir option),
// the environment variable ROLLWAY_CONTENT, the folder installed beside the executable
// (`<bin>/../share/rollway/content`), and last, for a program run from a build folder, the
// repository's content/ folder named in that build folder's `rollway-build-tree.txt`.
//
// Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Resources {
 public:
  // The whole text of a resource, or nullopt (with a warning) when the name is refused or the
  // file is missing or unreadable.
  static std::optional<std::string> LoadText(std::string_view name);
  // The same for a data file: "track" reads `<content>/track.json`.
  static std::optional<std::string> LoadJson(std::string_view name);
  // The path a resource name maps to with the given extension (".txt", ".json"); empty when the
  // name is refused.
  static std::string PathOf(std::string_view name, std::string_view extension);
  // Whether `name` is an acceptable resource name (see above).
  static bool IsValidName(std::string_view name);
  // The resources of one folder with the given extension, by name without it and sorted:
  // ListNames("i18n", ".txt") gives {"DE", "English", ...}. Files whose names are not acceptable
  // resource names are left out; a missing folder gives none.
  static std::vector<std::string> ListNames(std::string_view folder, std::string_view extension);

  // Overrides the content folder; an empty path returns to the default.
  static void SetContentDir(std::string path);
  static std::string ContentDir();
  // The installed content folder for an executable at `executable`, or empty when there is none.
  static std::string InstalledContentDir(const std::string& executable);
  // The repository's content folder for a program inside a build folder: the first line of
  // `rollway-build-tree.txt` in the executable's folder or one of the few above it, when that
  // names a folder; else empty. An installed program lies in no build folder and finds none.
  static std::string BuildTreeContentDir(const std::string& executable);

  // The device's locale: the --lang override when set, else the first non-empty of LC_ALL,
  // LC_MESSAGES and LANG, else "C". Forms like "pt_BR.UTF-8", "zh_TW", "de" or a language
  // file's name.
  static std::string DeviceLanguage();
  // Sets the language override; an empty code removes it.
  static void OverrideLanguage(std::string code);
};

}  // namespace Engine
