#include "engine/gl/FontFiles.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <memory>

namespace Engine::Gl {
namespace {

#ifndef __EMSCRIPTEN__
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// The file fontconfig holds for exactly this family and style (TrueType outlines, which the
// rasteriser reads); empty when it would only offer a stand-in of another family.
std::string Lookup(FcConfig* config, const FontFace& face) {
  Pattern pattern(FcPatternCreate());
  if (!pattern) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
  FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(face.style));
  FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  FcChar8* family = nullptr;
  // A family can carry several names (its own and translated ones); any of them counts.
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face.family)) == 0)
      return reinterpret_cast<const char*>(file);
  }
  return {};
}
#endif

}  // namespace

const std::vector<FontFace>& GameFontFaces() {
  static const std::vector<FontFace> faces = {
      {"Lato", "Black", "/usr/share/fonts/truetype/lato/Lato-Black.ttf"},
      {"Lato", "Bold", "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"},
      {"WenQuanYi Micro Hei", "Regular", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
      {"FontAwesome", "Regular", "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"},
  };
  return faces;
}

std::vector<std::string> FindFontFiles(const std::vector<FontFace>& faces) {
  std::vector<std::string> files;
#ifdef __EMSCRIPTEN__
  // The browser build has no fontconfig: its page carries the fonts at the packaged paths.
  for (const FontFace& face : faces) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(face.fallbackPath, ec))
      files.emplace_back(face.fallbackPath);
  }
#else
  FcConfig* config = FcInitLoadConfigAndFonts();
  for (const FontFace& face : faces) {
    std::string file = config ? Lookup(config, face) : std::string();
    std::error_code ec;
    if (file.empty() && std::filesystem::is_regular_file(face.fallbackPath, ec))
      file = face.fallbackPath;
    if (!file.empty()) files.push_back(std::move(file));
  }
  if (config) FcConfigDestroy(config);
#endif
  return files;
}

}  // namespace Engine::Gl
