// The social pages a player can ask for: the settings popup's two links and the menu's social
// button. The shipped game has no pages of its own, so they open nothing; a content folder that
// names pages gets them opened (a headless run only books them in its trace).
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

// Presses both settings links and the menu's social button, and returns the pages booked.
Links PressEveryLink(Scenarios::ScenarioRun& run) {
  run.options.frames = 200;
  run.Script({Click(80, "Canvas/Menu/other/BtnSettings"), Click(90, "Canvas/More/Card/Facebook"),
              Click(100, "Canvas/More/Card/Twitter"), Click(110, "Canvas/More/Card/Close"),
              Click(120, "Canvas/Menu/other/buttom/btnFacebook")});
  const Scenarios::RunResult r = run.Run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.States(), std::vector<std::string>{"NONE>MENU"}) << "the game stays in the menu";
  Links out;
  for (const auto& e : r.Events("link")) out.emplace_back(e["page"], e["address"]);
  return out;
}

TEST(SocialLinks, TheShippedGameOpensNoPage) {
  Scenarios::ScenarioRun run;
  EXPECT_EQ(PressEveryLink(run), Links{});
}

TEST(SocialLinks, PagesNamedInTheContentAreOpened) {
  Scenarios::ScenarioRun run;
  const fs::path content = run.dir() / "content";
  fs::copy(Engine::Resources::ContentDir(), content, fs::copy_options::recursive);
  nlohmann::ordered_json game = nlohmann::ordered_json::parse(std::ifstream(content / "game.json"));
  const std::string facebook = "https://example.org/face", twitter = "https://example.org/bird";
  game["links"] = {{"facebook", facebook}, {"twitter", twitter}};
  std::ofstream(content / "game.json") << game.dump(2);
  run.options.contentDir = content.string();
  EXPECT_EQ(PressEveryLink(run),
            (Links{{"facebook", facebook}, {"twitter", twitter}, {"facebook", facebook}}));
  Engine::Resources::SetContentDir("");
}

}  // namespace
