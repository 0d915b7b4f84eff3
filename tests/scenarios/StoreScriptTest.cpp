// A player with only a mouse, scripted by the controls' scene names: every menu control's event,
// the sound button keeping sound and music equal, a skin bought with exactly its price, a refused
// purchase, the way back, an endless race, and the bought skin still worn after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

using nlohmann::json;

json Click(int frame, const std::string& target) {
  return {{"frame", frame}, {"do", "click"}, {"target", target}};
}

const std::string kMenu = "Canvas/Menu/other/";
const std::string kRows = "Canvas/Store/tabBall/Scroll/background/";

// The object paths of a scene dump whose objects are active in the hierarchy.
std::map<std::string, bool> ActivePaths(const std::string& file) {
  std::map<std::string, bool> out;
  std::ifstream in(file);
  const json doc = json::parse(in);
  std::vector<const json*> todo;
  for (const auto& r : doc["roots"]) todo.push_back(&r);
  while (!todo.empty()) {
    const json& n = *todo.back();
    todo.pop_back();
    out[n["path"].get<std::string>()] = n["activeInHierarchy"].get<bool>();
    if (n.contains("children"))
      for (const auto& c : n["children"]) todo.push_back(&c);
  }
  return out;
}

std::vector<std::string> Reports(const Scenarios::RunResult& r) {
  std::vector<std::string> out;
  for (const auto& e : r.Events("native")) {
    std::string s = e["method"].get<std::string>();
    for (const auto& a : e["args"]) s += "," + a.get<std::string>();
    out.push_back(s);
  }
  return out;
}

int Count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

TEST(StoreScript, AMousePlayerShopsAndTheSkinStaysWornAfterARestart) {
  Scenarios::ScenarioRun run;
  run.options.frames = 900;
  run.options.dumpScene = (run.dir() / "scene.json").string();
  run.Script(
      {Click(90, kMenu + "BtnTop"),
       Click(100, "Canvas/Leaderboard/Panel/Close"),
       Click(155, kMenu + "buttom/btnSound"),
       Click(160, kMenu + "buttom/btnSound"),
       Click(165, "Canvas/Menu/GameType/Endless"),
       Click(170, "Canvas/Menu/GameType/Normal"),
       Click(175, kMenu + "buttom/btnShop"),
       Click(185, "Canvas/Store/tabStore/Card/Video"),  // 50 coins more after 5 s: exactly 100
       Click(520, "Canvas/Store/Tabs/buttonBall"),
       Click(590, kRows + "Element1001/Press"),  // 100 coins: bought
       Click(620, kRows + "Element1002/Press"),  // 150 coins: refused
       Click(650, "Canvas/Store/Buttons/Back"),
       Click(680, "Canvas/Menu/GameType/Endless"),
       {{"frame", 730}, {"do", "press"}, {"x", 270}, {"y", 330}},
       {{"frame", 733}, {"do", "release"}, {"x", 270}, {"y", 330}}});
  const Scenarios::RunResult r = run.Run();
  ASSERT_EQ(r.status, 0);

  const std::vector<std::string> reports = Reports(r);
  // The rating, more-games and social buttons lead nowhere in the shipped game and are left out.
  for (const char* type : {"1", "4", "5", "6", "8"}) {
    const int expected = std::string(type) == "4" || std::string(type) == "8" ? 2 : 1;
    EXPECT_EQ(Count(reports, std::string("ReportEvent,homepage_click,") + type + ","), expected)
        << type;
  }
  EXPECT_EQ(Count(reports, "ReportEvent,shop_show,,"), 1);
  EXPECT_EQ(Count(reports, "ReportEvent,shop_click,1,"), 1);
  EXPECT_EQ(Count(reports, "ReportEvent,shop_click,5,1"), 1);
  EXPECT_EQ(Count(reports, "ReportEvent,shop_click,5,2"), 1);
  EXPECT_EQ(Count(reports, "UmEvent,Endless,endless"), 1);

  // Stored values in order: the switches after each sound press are equal; the purchase.
  std::map<std::string, std::vector<int>> prefs;
  for (const auto& e : r.Events("pref")) prefs[e["key"]].push_back(e["value"].get<int>());
  EXPECT_EQ(prefs["states.sound"], (std::vector<int>{1, 0}));
  EXPECT_EQ(prefs["states.music"], (std::vector<int>{1, 0}));
  EXPECT_EQ(prefs["store.element.1001.state"], (std::vector<int>{2}));
  EXPECT_EQ(prefs["store.element.1000.state"], (std::vector<int>{1}));
  EXPECT_TRUE(prefs["store.element.1002.state"].empty()) << "a refused purchase stores nothing";
  ASSERT_FALSE(prefs["counter.values.currency"].empty());
  bool spentToZero = false;
  for (int v : prefs["counter.values.currency"]) spentToZero |= v == 0;
  EXPECT_TRUE(spentToZero) << "exactly the price: nothing left";

  EXPECT_EQ(r.States(),
            (std::vector<std::string>{"NONE>MENU", "MENU>STORE", "STORE>MENU", "MENU>GAME"}));
  const auto paths = ActivePaths(run.options.dumpScene);
  EXPECT_TRUE(paths.count("Canvas/Game/Endless") && paths.at("Canvas/Game/Endless"))
      << "an endless race";

  // The next launch: the bought skin is worn, the white one owned, no locked epic skin listed.
  // It offers the first day of the calendar, which the player closes for later.
  Scenarios::ScenarioRun again;
  again.options.dataDir = run.options.dataDir;
  again.options.frames = 200;
  again.options.dumpScene = (again.dir() / "scene.json").string();
  again.Script({Click(70, "Canvas/Promotion/Panel/Buttons/Close"),
                Click(80, kMenu + "buttom/btnShop"), Click(110, "Canvas/Store/Tabs/buttonBall")});
  ASSERT_EQ(again.Run().status, 0);
  const auto later = ActivePaths(again.options.dumpScene);
  EXPECT_TRUE(later.at(kRows + "Element1001/sel"));
  EXPECT_FALSE(later.at(kRows + "Element1001/price"));
  EXPECT_TRUE(later.at(kRows + "Element1000/unSel"));
  for (const char* epic : {"Element1016", "Element1017", "Element1018", "Element1019"})
    EXPECT_EQ(later.count(kRows + epic), 0u) << epic;
}

}  // namespace
