// The pages a player can ask for: the settings popup's two social links and the menu's social,
// rating and more-games buttons. The shipped game has no pages of its own, so those buttons are
// left out; a content folder that names pages gets them opened (a headless run only books them in
// its trace).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ScenarioRun.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Links = std::vector<std::pair<std::string, std::string>>;

json Click(int frame, const std::string& target) {
  return {{"frame", frame}, {"do", "click"}, {"target", target}};
}

// Presses both settings links and the menu's social, rating and more-games buttons, and returns
// the pages booked.
Links PressEveryLink(Scenarios::ScenarioRun& run) {
  run.options.frames = 200;
  run.Script({Click(80, "Canvas/Menu/other/BtnSettings"), Click(90, "Canvas/More/Card/Facebook"),
              Click(100, "Canvas/More/Card/Twitter"), Click(110, "Canvas/More/Card/Close"),
              Click(120, "Canvas/Menu/other/buttom/btnFacebook"),
              Click(130, "Canvas/Menu/other/buttom/btnPraise"),
              Click(140, "Canvas/Menu/other/BtnMore")});
  const Scenarios::RunResult r = run.Run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.States(), std::vector<std::string>{"NONE>MENU"}) << "the game stays in the menu";
  Links out;
  for (const auto& e : r.Events("link")) out.emplace_back(e["page"], e["address"]);
  return out;
}

// Whether the object at `path` is shown at the end of the run.
bool ShownAtEnd(const std::string& dump, const std::string& path) {
  std::vector<json> todo = json::parse(std::ifstream(dump))["roots"];
  while (!todo.empty()) {
    const json n = todo.back();
    todo.pop_back();
    if (n["path"] == path) return n["activeInHierarchy"].get<bool>();
    if (n.contains("children"))
      for (const auto& c : n["children"]) todo.push_back(c);
  }
  return false;
}

// The shipped game names no page: the buttons that would lead there are left out, and the
// others close up.
TEST(SocialLinks, TheShippedGameLeavesOutTheButtonsThatLeadNowhere) {
  Scenarios::ScenarioRun run;
  run.options.dumpScene = (run.dir() / "scene.json").string();
  EXPECT_EQ(PressEveryLink(run), Links{});
  for (const char* path : {"Canvas/Menu/other/buttom/btnFacebook",
                           "Canvas/Menu/other/buttom/btnPraise", "Canvas/Menu/other/BtnMore"})
    EXPECT_FALSE(ShownAtEnd(run.options.dumpScene, path)) << path;
  for (const char* path : {"Canvas/Menu/other/buttom/btnShop", "Canvas/Menu/other/buttom/btnSound",
                           "Canvas/Menu/other/BtnSettings", "Canvas/Menu/other/BtnCalendar"})
    EXPECT_TRUE(ShownAtEnd(run.options.dumpScene, path)) << path;
}

TEST(SocialLinks, PagesNamedInTheContentAreOpened) {
  Scenarios::ScenarioRun run;
  const fs::path content = run.dir() / "content";
  fs::copy(Engine::Resources::ContentDir(), content, fs::copy_options::recursive);
  nlohmann::ordered_json game = nlohmann::ordered_json::parse(std::ifstream(content / "game.json"));
  const std::string facebook = "https://example.org/face", twitter = "https://example.org/bird",
                    rate = "https://example.org/rate", more = "https://example.org/games";
  game["links"] = {
      {"facebook", facebook}, {"twitter", twitter}, {"rate", rate}, {"moreGames", more}};
  std::ofstream(content / "game.json") << game.dump(2);
  run.options.contentDir = content.string();
  EXPECT_EQ(PressEveryLink(run), (Links{{"facebook", facebook},
                                        {"twitter", twitter},
                                        {"facebook", facebook},
                                        {"rate", rate},
                                        {"moreGames", more}}));
  Engine::Resources::SetContentDir("");
}

}  // namespace
