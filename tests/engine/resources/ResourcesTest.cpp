/*
 * Checks how resources are found by name and read, using real files in scratch folders. The chosen
 * content folder and the language override are shared by the whole process, so tests that set them
 * put them back before they end. The fixture also swaps the log sink to collect warnings, which
 * lets a test check that a failed load reports itself exactly once. Environment changes go through
 * a guard that restores them. The last two tests pass executable paths in directly and so need
 * none of that shared state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../prefs/ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

using Engine::Resources;
using RollwayTest::ScratchDir;

// Sets or clears environment variables for one test and puts the old values back afterwards.
class EnvGuard {
 public:
  // A null `value` removes the variable, while an empty one sets it to an empty string. The old
  // value is saved only on the first call for a name, so repeated calls in a loop still restore
  // what was there before the test.
  void Set(const char* name, const char* value) {
    if (saved_.find(name) == saved_.end()) {
      const char* old = std::getenv(name);
      // Copied into a string because the pointer from `getenv` may not survive a later `setenv`.
      // `nullopt` records that the variable was not set at all, which differs from being set but
      // empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Runs on every way out of the test, including an early return from a failed `ASSERT`.
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Makes the parent folders first, as `ofstream` does not create them. The stream is a temporary
// that closes at the end of the statement, so the bytes can be read back at once; binary mode
// keeps line ends as given.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures `this`, so `TearDown` must put the previous one back before the fixture is
    // destroyed.
    previousSink_ = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
      if (level == Engine::Log::Level::Warn) warnings_.emplace_back(line);
    });
    std::filesystem::create_directories(content_);
    Resources::SetContentDir(content_);
  }
  void TearDown() override {
    Resources::SetContentDir("");
    Resources::OverrideLanguage("");
    Engine::Log::SetSink(std::move(previousSink_));
  }

  // Declared before `content_`, which is built from it: members are initialised in declaration
  // order.
  ScratchDir root_;
  std::string content_ = root_ / "content";
  std::vector<std::string> warnings_;
  Engine::Log::Sink previousSink_;
};

// The text mixes both kinds of line end, a non-ASCII letter and a last line without a newline, and
// all of it must come back unchanged. An empty file gives an empty string, not `nullopt`, and no
// warning.
TEST_F(ResourcesTest, LoadTextReadsTheWholeFileByteForByte) {
  const std::string text = "NEW RECORD=Nouveau record\r\nWIN=Gagné\n\nno separator";
  WriteFile(content_ + "/i18n/FR.txt", text);
  WriteFile(content_ + "/empty.txt", "");
  EXPECT_EQ(Resources::LoadText("i18n/FR"), text);
  EXPECT_EQ(Resources::LoadText("empty"), "");
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(ResourcesTest, MissingResourceIsNulloptWithAWarning) {
  std::filesystem::create_directories(content_ + "/i18n/IT.txt");  // a folder, not a file
  for (const char* name : {"i18n/Klingon", "i18n/IT", "nothing/here"}) {
    // Cleared for each name, so the one warning counted below belongs to this name.
    warnings_.clear();
    EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    ASSERT_EQ(warnings_.size(), 1u) << name;
    EXPECT_NE(warnings_[0].find(name), std::string::npos) << warnings_[0];
  }
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheContentFolderAreRefused) {
  // A real file just outside the content folder, which ".." would reach.
  WriteFile(root_ / "secret.txt", "secret");
  // With ".txt" added, the name "a.txt" would reach this file, so its refusal below is due to the
  // dot in the name and not to a missing file.
  WriteFile(content_ + "/a.txt.txt", "dotted");
  // The last entry is built with an explicit length of 3; without it the string would stop at the
  // zero byte and become the valid name "a".
  const std::vector<std::string> refused = {
      "",
      "..",
      "../secret",
      "i18n/../../secret",
      root_ / "secret",
      "a\\b",
      "i18n//FR",
      "i18n/",
      "/i18n/FR",
      "a.txt",
      "./a",
      "i18n/FR ",
      "i18n\nFR",
      std::string("a\0b", 3),
  };
  for (const std::string& name : refused) {
    warnings_.clear();
    EXPECT_FALSE(Resources::IsValidName(name)) << name;
    EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    EXPECT_EQ(warnings_.size(), 1u) << name;
  }
  for (const char* name : {"English", "i18n/ChineseTW", "a_b-c/D9/x"}) {
    EXPECT_TRUE(Resources::IsValidName(name)) << name;
  }
}

TEST_F(ResourcesTest, ContentFolderPrefersTheCallThenTheEnvironmentThenTheBuiltIn) {
  ScratchDir fromEnv;
  WriteFile(fromEnv / "which.txt", "environment");
  WriteFile(content_ + "/which.txt", "call");
  EnvGuard env;

  // Both folders hold a which.txt with different text, so the text that is read shows which folder
  // was used.
  env.Set("ROLLWAY_CONTENT", fromEnv.Path().c_str());
  EXPECT_EQ(Resources::LoadText("which"), "call");
  Resources::SetContentDir("");
  EXPECT_EQ(Resources::ContentDir(), fromEnv.Path());
  EXPECT_EQ(Resources::LoadText("which"), "environment");
  // With neither, a test program in the build folder finds the repository's content.
  const std::string fromBuildTree =
      Resources::BuildTreeContentDir(std::filesystem::read_symlink("/proc/self/exe").string());
  ASSERT_FALSE(fromBuildTree.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(fromBuildTree) / "game.json"));
  // An empty variable counts the same as an unset one: both fall through to the build folder's
  // content.
  env.Set("ROLLWAY_CONTENT", "");
  EXPECT_EQ(Resources::ContentDir(), fromBuildTree);
  env.Set("ROLLWAY_CONTENT", nullptr);
  EXPECT_EQ(Resources::ContentDir(), fromBuildTree);
}

// An empty variable is skipped like an unset one, so {"", "zh_TW", "fr_FR"} gives "zh_TW"; with
// nothing set the answer is "C". The value comes back whole, including a suffix such as ".UTF-8".
TEST_F(ResourcesTest, DeviceLanguageTakesTheFirstSetVariableUnlessOverridden) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"pt_BR.UTF-8", "de_DE", "fr_FR", "pt_BR.UTF-8"},
      {"", "zh_TW", "fr_FR", "zh_TW"},
      {nullptr, nullptr, "zh_CN.UTF-8", "zh_CN.UTF-8"},
      {"", "", "", "C"},
      {nullptr, nullptr, nullptr, "C"},
  };
  EnvGuard env;
  for (const Case& c : cases) {
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(Resources::DeviceLanguage(), c.expected);
    Resources::OverrideLanguage("ChineseTW");
    EXPECT_EQ(Resources::DeviceLanguage(), "ChineseTW");
    // Dropping the override must bring the environment's answer back, which also keeps it from
    // leaking into the next case.
    Resources::OverrideLanguage("");
    EXPECT_EQ(Resources::DeviceLanguage(), c.expected);
  }
}

// A folder's resources of one kind, by name and sorted; other files, folders and names a resource
// cannot have are left out.
TEST(ResourcesList, NamesTheFilesOfOneKindInAFolder) {
  ScratchDir dir;
  // A folder whose name ends in ".txt", to show that the ending alone does not make something a
  // resource.
  std::filesystem::create_directories(dir / "i18n/Sub.txt");
  for (const char* file : {"i18n/RU.txt", "i18n/DE.txt", "i18n/locales.json", "i18n/bad name.txt",
                           "i18n/notes.md", "top.txt"})
    std::ofstream(dir / file) << "x";
  Resources::SetContentDir(dir.Path());
  // RU was written before DE, so this order comes from sorting. The ending is stripped, leaving
  // names in the form `LoadText` takes.
  EXPECT_EQ(Resources::ListNames("i18n", ".txt"), (std::vector<std::string>{"DE", "RU"}));
  EXPECT_EQ(Resources::ListNames("i18n", ".json"), (std::vector<std::string>{"locales"}));
  EXPECT_TRUE(Resources::ListNames("missing", ".txt").empty());
  EXPECT_TRUE(Resources::ListNames("../i18n", ".txt").empty());
  // This test does not use the fixture, so it has to reset the shared content folder itself.
  Resources::SetContentDir("");
}

}  // namespace

// An installed game finds its data in <prefix>/share/rollway/content beside <prefix>/bin, wherever
// the prefix was moved; a prefix without that folder (or with a file in its place) has none.
TEST(InstalledContentTest, FoundOnlyBesideTheExecutable) {
  ScratchDir prefix;
  // No file is created at this path: the answer is worked out from the path and the folders around
  // it.
  const std::string exe = prefix / "bin/rollway";
  EXPECT_EQ(Resources::InstalledContentDir(exe), "");
  WriteFile(prefix / "share/rollway/content", "not a folder");
  EXPECT_EQ(Resources::InstalledContentDir(exe), "");
  std::filesystem::remove(prefix / "share/rollway/content");
  std::filesystem::create_directories(prefix / "share/rollway/content");
  EXPECT_EQ(Resources::InstalledContentDir(exe), prefix / "share/rollway/content");
  // The prefix here is `elsewhere`, which has no content of its own, and the search does not climb
  // on to the outer prefix that has.
  EXPECT_EQ(Resources::InstalledContentDir(prefix / "elsewhere/bin/rollway"), "");
}

// A program in a build folder finds the content named by the note at the top of that folder, a
// few folders up at most; a program elsewhere, or a note naming no folder, finds nothing.
TEST(BuildTreeContentTest, FoundThroughTheBuildFoldersNote) {
  ScratchDir top;
  std::filesystem::create_directories(top / "repo/content");
  const std::string exe = top / "build/apps/rollway/rollway";
  EXPECT_EQ(Resources::BuildTreeContentDir(exe), "");
  // The note ends with a newline, which must not become part of the folder returned.
  WriteFile(top / "build/rollway-build-tree.txt", (top / "repo/content") + "\n");
  EXPECT_EQ(Resources::BuildTreeContentDir(exe), top / "repo/content");
  EXPECT_EQ(Resources::BuildTreeContentDir(top / "build/rollway"), top / "repo/content");
  // The note is found from the program's own folder and from two folders further up, but here it
  // lies four folders up, which is too far.
  EXPECT_EQ(Resources::BuildTreeContentDir(top / "build/a/b/c/d/rollway"), "");
  EXPECT_EQ(Resources::BuildTreeContentDir(top / "elsewhere/rollway"), "");
  // The note is still found, but the folder it names does not exist, so the result is empty and
  // not a dead path.
  WriteFile(top / "build/rollway-build-tree.txt", (top / "repo/gone") + "\n");
  EXPECT_EQ(Resources::BuildTreeContentDir(exe), "");
}
