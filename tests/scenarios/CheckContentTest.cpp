// `--check-content` proves the shipped data and stops a game whose data would be unfair or broken.
#include <unistd.h>

#include "ScenarioRun.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content with one file rewritten by `edit`.
fs::path EditedContent(const fs::path& dir, const std::string& file,
                       const std::function<void(nlohmann::ordered_json&)>& edit) {
  const fs::path copy = dir / "content";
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

}  // namespace
