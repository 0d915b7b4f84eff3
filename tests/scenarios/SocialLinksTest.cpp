// The social pages a player can ask for: the settings popup's two links and the menu's social
// button open the pages named in the content; a headless run only books them in its trace.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ScenarioRun.h"
#include "engine/resources/Resources.h"

namespace {

using nlohmann::json;

json Click(int frame, const std::string& target) {
  return {{"frame", frame}, {"do", "click"}, {"target", target}};
}

std::vector<std::pair<std::string, std::string>> Links(const Scenarios::RunResult& r) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : r.Events("link")) out.emplace_back(e["page"], e["address"]);
  return out;
}

TEST(SocialLinks, TheSettingsLinksAndTheMenuButtonOpenThePagesOfTheContent) {
  Scenarios::ScenarioRun run;
  run.options.frames = 200;
  run.Script({Click(80, "Canvas/Menu/other/BtnSettings"), Click(90, "Canvas/More/Card/Facebook"),
              Click(100, "Canvas/More/Card/Twitter"), Click(110, "Canvas/More/Card/Close"),
              Click(120, "Canvas/Menu/other/buttom/btnFacebook")});
  const Scenarios::RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);
  const json links =
      json::parse(std::ifstream(Engine::Resources::PathOf("game", ".json")))["links"];
  const std::string facebook = links["facebook"], twitter = links["twitter"];
  ASSERT_FALSE(facebook.empty() || twitter.empty());
  EXPECT_EQ(Links(r), (std::vector<std::pair<std::string, std::string>>{
                          {"facebook", facebook}, {"twitter", twitter}, {"facebook", facebook}}));
  EXPECT_EQ(r.States(), std::vector<std::string>{"NONE>MENU"}) << "the game stays in the menu";
}

}  // namespace
