#pragma once
// Where the interface's fonts are on this machine. Each face of the chain (the heavy and the bold
// Latin face, the CJK face, the icon face) is looked up through fontconfig by its family and
// style; where fontconfig does not know the family, the file the Debian font package installs is
// used, so a machine without a fontconfig cache still finds the fonts the package depends on.
#include <string>
#include <vector>

namespace Engine::Gl {

struct FontFace {
  const char* family;
  const char* style;
  const char* fallbackPath;
};

// The game's chain of faces, in order of preference.
const std::vector<FontFace>& GameFontFaces();

// The file of each face that was found, in the chain's order; faces found nowhere are left out.
std::vector<std::string> FindFontFiles(const std::vector<FontFace>& faces);

}  // namespace Engine::Gl
