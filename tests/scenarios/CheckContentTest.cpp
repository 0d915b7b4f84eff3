// `--check-content` proves the shipped data and stops a game whose data would be unfair or broken.
#include <unistd.h>

#include <optional>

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

// Runs `run`, which must end with status 0, and gives back every line it logged.
std::string LoggedRun(Scenarios::ScenarioRun& run) {
  std::string log;
  const auto previous = Engine::Log::SetSink(
      [&log](Engine::Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
  EXPECT_EQ(run.Run().status, 0);
  Engine::Log::SetSink(previous);
  return log;
}

// The check makes no data folder and leaves a saved progress untouched: the game it builds keeps
// its progress in memory.
TEST(CheckContent, TheShippedContentIsValidAndTheCheckTouchesNoSavedProgress) {
  Scenarios::ScenarioRun run;
  run.options.checkContent = true;
  run.options.dataDir = (run.dir() / "fresh" / "data").string();
  EXPECT_EQ(run.Run().status, 0);
  EXPECT_FALSE(fs::exists(run.dir() / "fresh"));
}

// Every error names the file the game read, in the folder it was given, and what is wrong there.
TEST(CheckContent, BrokenDataStopsWithStatus2AndNamesTheFileRead) {
  struct Case {
    const char* name;
    std::string file;
    std::function<void(nlohmann::ordered_json&)> edit;
    std::string problem;  // what the message says after "<the file read>: "
  };
  const std::vector<Case> cases = {
      // A wall whose gap is narrower than a ball can pass.
      {"narrow gap", "figures.json",
       [](auto& d) { d["figures"]["firegure40"]["parts"][1]["at"][0] = 4.0; }, "/figures/"},
      {"scenario without its class", "scenarios.json",
       [](auto& d) { d["slots"][0].erase("class"); }, "/slots/0: missing \"class\""},
      {"ball speed out of range", "ball.json", [](auto& d) { d["player"]["maxSpeed"] = "fast"; },
       "/player/maxSpeed: expected a number"},
      {"a required sound left out", "sounds.json",
       [](auto& d) {
         // The sound the coin plays, whatever the data calls it, and the uses that name it.
         const std::string coin = d.contains("uses") ? d["uses"].value("coin", "coin") : "coin";
         d["sounds"].erase(coin);
         d.erase("uses");
       },
       "/sounds: missing the \"coin\" sound"},
      {"a social link that is no web page", "game.json",
       [](auto& d) { d["links"]["twitter"] = "file:///etc/passwd"; },
       "/links/twitter: expected a web address"},
      {"a store row of the wrong kind", "store.json", [](auto& d) { d = nlohmann::json::array(); },
       "/: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenarios::ScenarioRun run;
    const fs::path content = EditedContent(run.dir(), c.file, c.edit);
    run.options.contentDir = content.string();  // as --content-dir gives it
    run.options.checkContent = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.Run().status, 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("rollway: error: " + (content / c.file).string() + ": " + c.problem),
              std::string::npos)
        << err;
    Engine::Resources::SetContentDir("");
  }
}

// A file that is not JSON at all, or not there, is named the same way.
TEST(CheckContent, AnUnreadableFileIsNamedWhereItWasLookedFor) {
  struct Case {
    const char* name;
    std::string file;
    std::optional<std::string> text;  // none: the file is removed
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"cut short", "track.json", "{\"segments\": [", "not valid JSON (at byte"},
      {"empty", "bots.json", "", "not valid JSON (at byte"},
      {"missing", "pieces.json", std::nullopt, "missing or unreadable"},
      {"a folder in its place", "ui.json", std::nullopt, "missing or unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenarios::ScenarioRun run;
    const fs::path content = EditedContent(run.dir(), "game.json", [](auto&) {});
    fs::remove(content / c.file);
    if (c.text) std::ofstream(content / c.file, std::ios::binary) << *c.text;
    if (std::string(c.name) == "a folder in its place") fs::create_directory(content / c.file);
    run.options.contentDir = content.string();
    run.options.checkContent = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.Run().status, 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("rollway: error: " + (content / c.file).string() + ": " + c.problem),
              std::string::npos)
        << err;
    Engine::Resources::SetContentDir("");
  }
}

// A start stopped by broken content leaves no trace file and no fresh data folder behind, and an
// existing saved progress is left as it was.
TEST(CheckContent, AStartOnBrokenContentCreatesNoFiles) {
  Scenarios::ScenarioRun run;
  const fs::path content = EditedContent(run.dir(), "ball.json", [](auto& d) { d.erase("body"); });
  run.options.contentDir = content.string();
  run.options.dataDir = (run.dir() / "fresh" / "data").string();
  run.options.frames = 5;
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Run().status, 2);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(run.options.trace));
  EXPECT_FALSE(fs::exists(run.dir() / "fresh"));
  Engine::Resources::SetContentDir("");

  Scenarios::ScenarioRun good;  // a saved progress made by a good start
  good.options.dataDir = run.options.dataDir;
  good.options.frames = 5;
  ASSERT_EQ(good.Run().status, 0);
  const fs::path database = fs::path(run.options.dataDir) / "prefs.sqlite3";
  ASSERT_TRUE(fs::exists(database));
  run.options.contentDir = content.string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Run().status, 2);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::exists(database)) << "what was there stays";
  Engine::Resources::SetContentDir("");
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
  const std::string err = LoggedRun(run);
  EXPECT_NE(err.find("English.txt': not UTF-8 text"), std::string::npos) << err;
  EXPECT_NE(err.find("English.txt': no line for 'BALLS', 'BEST', "), std::string::npos) << err;
  EXPECT_NE(err.find(" more (shown untranslated)"), std::string::npos) << err;
  EXPECT_EQ(err.find("DE.txt"), std::string::npos) << err;  // the sound files stay quiet
  Engine::Resources::SetContentDir("");
}

// The check walks the languages the content has: a language file dropped in beside the others is
// read and checked, and a locale that names no file is reported.
TEST(CheckContent, EveryLanguageFileOfTheContentIsChecked) {
  Scenarios::ScenarioRun run;
  const fs::path content = EditedContent(run.dir(), "i18n/locales.json",
                                         [](auto& d) { d["locales"]["tlh"] = "Klingon"; });
  std::ofstream(content / "i18n" / "IT.txt", std::ios::binary) << "WIN=VITTORIA\n";
  Engine::Resources::SetContentDir(content.string());
  run.options.checkContent = true;
  const std::string err = LoggedRun(run);
  EXPECT_NE(err.find("IT.txt': no line for "), std::string::npos) << err;
  EXPECT_NE(err.find("locales.json: /locales/tlh: \"Klingon\" names no language file"),
            std::string::npos)
      << err;
  Engine::Resources::SetContentDir("");
}

// A --lang that chooses no language plays on in the fallback language, and says which there are.
TEST(CheckContent, AnUnknownLanguageIsWarnedAboutNamingTheLanguages) {
  for (const char* lang : {"klingon", "xx_XX", "DE", "pt_BR.UTF-8"}) {
    SCOPED_TRACE(lang);
    Scenarios::ScenarioRun run;
    run.options.lang = lang;
    run.options.frames = 2;
    const std::string err = LoggedRun(run);
    const bool known = std::string(lang) == "DE" || std::string(lang) == "pt_BR.UTF-8";
    EXPECT_EQ(err.find("--lang '" + std::string(lang) + "' names no language of the game") !=
                  std::string::npos,
              !known)
        << err;
    if (!known) {
      EXPECT_NE(err.find("(languages: Chinese, ChineseTW, DE, "), std::string::npos) << err;
    }
  }
  Engine::Resources::OverrideLanguage("");
}

}  // namespace
