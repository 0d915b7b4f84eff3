// Finding the interface's fonts: through fontconfig by family, else the packaged file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/gl/FontFiles.h"

namespace {

using Engine::Gl::FindFontFiles;
using Engine::Gl::FontFace;

TEST(FontFilesTest, KnownFamiliesComeFromFontconfigAndUnknownOnesFromTheirFallback) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("rollway-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  const std::string fallback = (scratch / "stand-in.ttf").string();
  std::ofstream(fallback) << "not read here";

  // A family no machine has: fontconfig would offer a stand-in of another family, which is
  // refused, so the fallback file is used; with no fallback file the face is left out.
  const std::vector<FontFace> faces = {
      {"No Such Family Rollway", "Regular", fallback.c_str()},
      {"No Such Family Rollway", "Bold", "/nonexistent/font.ttf"},
  };
  EXPECT_EQ(FindFontFiles(faces), std::vector<std::string>{fallback});

  // The game's own faces resolve to files that exist, one for each face installed here.
  const std::vector<std::string> game = FindFontFiles(Engine::Gl::GameFontFaces());
  for (const std::string& file : game) EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  std::filesystem::remove_all(scratch);
}

}  // namespace
