// `--check-content` proves the shipped data and stops a game whose data would be unfair or broken.
#include <unistd.h>

#include "ScenarioRun.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content with one file rewritten by `edit`.
fs::path EditedContent(const fs::path& dir, const std::string& file,
                       const std::function<void(nlohmann::ordered_json&)>& edit) {
  fs::path copy = dir / "content";
  fs::copy(Engine::Resources::ContentDir(), copy, fs::copy_options::recursive);
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(std::ifstream(copy / file));
  edit(doc);
  std::ofstream(copy / file) << doc.dump(2);
  return copy;
}

TEST(CheckContent, TheShippedContentIsValid) {
  Scenarios::ScenarioRun run;
  run.options.checkContent = true;
  EXPECT_EQ(run.Run().status, 0);
}

TEST(CheckContent, BrokenDataStopsWithStatus2) {
  struct Case {
    const char* name;
    std::string file;
    std::function<void(nlohmann::ordered_json&)> edit;
  };
  const std::vector<Case> cases = {
      // A wall whose gap is narrower than a ball can pass.
      {"narrow gap", "figures.json",
       [](auto& d) { d["figures"]["firegure40"]["parts"][1]["at"][0] = 4.0; }},
      {"scenario without its class", "scenarios.json",
       [](auto& d) { d["slots"][0].erase("class"); }},
      {"ball speed out of range", "ball.json", [](auto& d) { d["player"]["maxSpeed"] = "fast"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenarios::ScenarioRun run;
    const fs::path content = EditedContent(run.dir(), c.file, c.edit);
    run.options.contentDir = content.string();  // as --content-dir gives it
    run.options.checkContent = true;
    EXPECT_EQ(run.Run().status, 2);
    Engine::Resources::SetContentDir("");
  }
}

// A broken language file is reported by the check but never stops the game: its texts only show
// untranslated.
TEST(CheckContent, ABrokenLanguageFileIsWarnedAboutButPasses) {
  Scenarios::ScenarioRun run;
  const fs::path content = EditedContent(run.dir(), "game.json", [](auto&) {});
  {
    std::ofstream english(content / "i18n" / "English.txt", std::ios::binary | std::ios::trunc);
    constexpr char kNotText[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe";
    english << std::string(kNotText, sizeof kNotText - 1);  // every byte, the zeros too
  }
  Engine::Resources::SetContentDir(content.string());
  run.options.checkContent = true;
  std::string err;
  const auto previous = Engine::Log::SetSink(
      [&err](Engine::Log::Level, std::string_view line) { err += std::string(line) + "\n"; });
  EXPECT_EQ(run.Run().status, 0);
  Engine::Log::SetSink(previous);
  EXPECT_NE(err.find("English.txt': not UTF-8 text"), std::string::npos) << err;
  EXPECT_NE(err.find("English.txt': no line for 'BALLS', 'BEST', "), std::string::npos) << err;
  EXPECT_NE(err.find(" more (shown untranslated)"), std::string::npos) << err;
  EXPECT_EQ(err.find("DE.txt"), std::string::npos) << err;  // the sound files stay quiet
  Engine::Resources::SetContentDir("");
}

}  // namespace
