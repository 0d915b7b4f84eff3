// Building the scenarios from their data: the shipped file against the shipped figures, and every
// data error named by file, JSON path and problem, before a run can stall on it.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "application/content/Content.h"
#include "application/generators/scenarios/Scenario1A.h"
#include "application/generators/scenarios/ScenarioBlank.h"
#include "application/generators/scenarios/ScenarioCoin.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/ScenarioPrefabs.h"

namespace Corvel::Application::Testing {
namespace {

using SceneData::BuildScenarios;
using SceneData::ContentError;

// Scenario documents are passed to BuildScenarios, and the outcome is read from the controller's
// level data or from the error it throws. Two tests build the shipped file on the shipped figures,
// which must exist first because pools are looked up by name. The others register three small test
// pools, start from GoodDoc, a document known to load, and change single entries of it. Error
// turns a refusal into its message and a successful build into an empty string.
class ScenarioContentTest : public ScenarioFixture {
 protected:
  // Test figures in two registry slots: one that goes anywhere, one only for the middle.
  void TestFigures() {
    controller->elements.figure.Add("firegure10", FigurePool("firegure10", {}, 2));
    controller->elements.figure.Add("firegure20", FigurePool("firegure20", {{-1.0f, 1.0f}}, 2));
    // Accepts both edges and the middle but nothing between, so a lane from -2 to 2 is covered
    // only from -1 to 1. The partly covered case relies on that gap.
    controller->elements.figure.Add(
        "firegure21", FigurePool("firegure21", {{-4.0f, -4.0f}, {-1.0f, 1.0f}, {4.0f, 4.0f}}, 2));
  }
  static nlohmann::ordered_json Slot(const std::string& cls, std::vector<std::string> pools) {
    nlohmann::ordered_json s = {{"name", cls}, {"class", cls}};
    // The key is left out when there are no pools, since the blank and coin scenarios must not
    // carry it. An empty list is a different error from a missing key.
    if (!pools.empty()) s["pools"] = pools;
    s["distanceMin"] = 100;
    s["distanceMax"] = 150;
    return s;
  }
  static nlohmann::ordered_json GoodDoc() {
    nlohmann::ordered_json doc;
    // The rules come from the shipped file, so the class names used by the cases have to exist
    // there, with lanes matching the expected messages.
    doc["rules"] = ShippedDoc().json()["rules"];
    doc["slots"] = nlohmann::ordered_json::array();
    // Every slot pairs the unrestricted pool with the middle one. The first covers any position
    // Scenario5 can draw, so the document loads whatever its lanes are.
    for (int i = 0; i < 15; ++i)
      doc["slots"].push_back(Slot("Scenario5", {"firegure10", "firegure20"}));
    doc["slots"][11] = Slot("ScenarioBlank", {});  // no level counts the table's column 11
    doc["scenarioBlank"] = Slot("ScenarioBlank", {});
    doc["scenarioCoin"] = Slot("ScenarioCoin", {});
    return doc;
  }
  static SceneData::ContentReader ShippedDoc() {
    return SceneData::ContentReader::Load("scenarios");
  }
  // Catches only content errors; an exception of another type escapes and fails the test by
  // itself.
  std::string Error(const nlohmann::ordered_json& doc) {
    try {
      BuildScenarios(scene, *controller, doc.dump(), "content/scenarios.json");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  Generators::Scenarious* LastScheduler() {
    // Relies on the scheduler being the newest child of the generator's object, so it must be
    // called right after a build, before anything else is attached there.
    const auto& children = generator->gameObject()->children();
    return children.back()->GetComponent<Generators::Scenarious>();
  }
};

TEST_F(ScenarioContentTest, TheShippedScenariosFitTheShippedFigures) {
  SceneData::BuildFigures(scene, *controller);
  ASSERT_NO_THROW(BuildScenarios(scene, *controller));
  LevelData& level = *controller->levelData;
  ASSERT_EQ(level.allScenarios.size(), 15u);
  Generators::Scenarious* shipped = LastScheduler();
  ASSERT_NE(shipped, nullptr);
  for (Generators::Scenario* s : level.allScenarios) {
    ASSERT_NE(s, nullptr);
    // Ties every scenario to the scheduler of this build, not to one the fixture may have set up
    // earlier.
    EXPECT_EQ(s->scenarious, shipped) << s->name;
    EXPECT_EQ(s->gameObject()->parent() == generator->gameObject(), false) << s->name;
  }
  // The cast gives null both for a null pointer and for another class, so one check covers both.
  EXPECT_NE(dynamic_cast<Generators::ScenarioBlank*>(level.scenarioBlank), nullptr);
  EXPECT_NE(dynamic_cast<Generators::ScenarioCoin*>(level.scenarioCoin), nullptr);
  EXPECT_NE(controller->elements.events, nullptr);
}

// A figure whose places miss every lane its scenario draws is never laid: the pool entry would
// be dead weight the loader cannot see, since the other figures still cover the lanes.
TEST_F(ScenarioContentTest, EveryShippedPoolFigureFitsALaneOfItsScenario) {
  SceneData::BuildFigures(scene, *controller);
  ASSERT_NO_THROW(BuildScenarios(scene, *controller));
  int checked = 0;
  for (Generators::Scenario* s : controller->levelData->allScenarios) {
    // Scenarios without figures have no pools to judge, and a blind choice ignores the ranges, so
    // the fit of single lanes says nothing about them.
    if (!s->LaysFigures() || !s->ChoosesByPosition()) continue;
    const auto lanes = s->Lanes();
    for (Pool* pool : s->elements) {
      const Entities::Figure* figure = Generators::Scenario::TemplateFigure(pool);
      ASSERT_NE(figure, nullptr) << s->name;
      // A figure without ranges goes anywhere and fits from the start.
      bool fits = figure->positions.empty();
      // Closed intervals overlap when each starts no later than the other ends. A range from -1 to
      // 1 misses a lane from 2 to 4, because 2 <= 1 is false, while a lane at exactly 1 still
      // fits.
      for (const auto& range : figure->positions)
        for (const auto& lane : lanes) fits |= range.min <= lane.max && lane.min <= range.max;
      EXPECT_TRUE(fits) << s->name << ": " << controller->elements.figure.NameOf(pool)
                        << " accepts no lane of " << s->ClassName();
      ++checked;
    }
  }
  // Guards against passing with every scenario skipped.
  EXPECT_GT(checked, 0);
}

TEST_F(ScenarioContentTest, DataErrorsNameTheirPlace) {
  TestFigures();
  using Edit = std::function<void(nlohmann::ordered_json&)>;
  struct Case {
    const char* name;
    Edit edit;
    std::string expected;  // a part of the message
  };
  // Each edit breaks one thing, and the expected text begins with the JSON path of that place, so
  // a case also fails when the right problem is reported at the wrong spot.
  const std::vector<Case> cases = {
      {"a slot short", [](auto& d) { d["slots"].erase(0); }, "/slots: expected 15 scenarios"},
      {"unknown class", [](auto& d) { d["slots"][3]["class"] = "ScenarioNone"; },
       "/slots/3/class: unknown scenario class \"ScenarioNone\" (known: Scenario1, "},
      {"a class whose rule is gone", [](auto& d) { d["rules"].erase("Scenario5"); },
       "/slots/0/class: unknown scenario class \"Scenario5\""},
      {"no rules", [](auto& d) { d.erase("rules"); }, "/: missing \"rules\""},
      {"length upside down", [](auto& d) { d["slots"][0]["distanceMax"] = 50; },
       "/slots/0/distanceMax: must not be below distanceMin"},
      {"a zero length", [](auto& d) { d["scenarioBlank"]["distanceMin"] = 0; },
       "/scenarioBlank/distanceMin"},
      {"figures without pools", [](auto& d) { d["slots"][1].erase("pools"); },
       "/slots/1: missing \"pools\""},
      {"empty pools", [](auto& d) { d["slots"][1]["pools"] = nlohmann::ordered_json::array(); },
       "/slots/1/pools: a figure scenario needs at least one pool"},
      {"unknown pool", [](auto& d) { d["slots"][2]["pools"][1] = "firegure99"; },
       "/slots/2/pools/1: no figure pool is called \"firegure99\""},
      {"pool not built", [](auto& d) { d["slots"][2]["pools"][0] = "firegure30"; },
       "/slots/2/pools/0: no figure pool is called \"firegure30\""},
      {"a position without a figure",
       [](auto& d) { d["slots"][4] = Slot("ScenarioQiang1", {"firegure20"}); },
       "/slots/4/pools: ScenarioQiang1 can lay a figure at x = -4, but no figure"},
      {"a middle band partly covered",
       [](auto& d) { d["slots"][5] = Slot("Scenario2A", {"firegure21"}); },
       "/slots/5/pools: Scenario2A can lay a figure at x from -2 to -1"},
      {"a blind pool that does not fit everywhere",
       [](auto& d) {
         // The unrestricted pool at index 0 passes; the middle one at index 1 is named, because a
         // blind draw could pick it for x = -4.
         d["slots"][6] = Slot("Scenario3", {"firegure10", "firegure20"});
       },
       "/slots/6/pools/1: Scenario3 draws its pool blindly and can lay at x = -4"},
      {"figures no level lays",
       [](auto& d) {
         // Puts a figure scenario into the slot that GoodDoc keeps blank. Its class and pools are
         // fine elsewhere, so only the column can be the cause.
         d["slots"][11] = Slot("Scenario5", {"firegure10", "firegure20"});
       },
       "/slots/11: no row of the level table counts column 11, so its figures would never be laid"},
      {"pools on a coin row", [](auto& d) { d["scenarioCoin"]["pools"] = {"firegure10"}; },
       "/scenarioCoin/pools: ScenarioCoin lays no figures"},
  };
  for (const Case& c : cases) {
    // A fresh document for each case keeps one edit from leaking into the next.
    nlohmann::ordered_json doc = GoodDoc();
    c.edit(doc);
    const std::string message = Error(doc);
    EXPECT_NE(message.find("content/scenarios.json: " + c.expected), std::string::npos)
        << c.name << ": " << message;
  }
  // The unedited document must load, which shows that the messages above came from the edits and
  // not from the starting point. It also builds on the same controller after all those refusals.
  EXPECT_EQ(Error(GoodDoc()), "");
}

TEST_F(ScenarioContentTest, BuiltScenariosReplaceThePlaceholdersAndLayFromTheirPools) {
  TestFigures();
  nlohmann::ordered_json doc = GoodDoc();
  // This class needs no pools, so the slot loads without the key and shows that a slot's class
  // decides which type is built.
  doc["slots"][14] = Slot("Scenario1A", {});
  BuildScenarios(scene, *controller, doc.dump(), "content/scenarios.json");
  LevelData& level = *controller->levelData;
  // The placeholders must be gone from the stock once real scenarios are built.
  EXPECT_TRUE(level.stock.empty());
  EXPECT_NE(dynamic_cast<Generators::Scenario1A*>(level.allScenarios[14]), nullptr);
  Generators::Scenario* first = level.allScenarios[0];
  EXPECT_EQ(first->distanceMin, 100);
  EXPECT_EQ(first->distanceMax, 150);
  // Compares pointers in order: the scenario holds the registry's own pools, listed as in the
  // document.
  EXPECT_EQ(first->elements, (std::vector<Pool*>{controller->elements.figure.Find("firegure10"),
                                                 controller->elements.figure.Find("firegure20")}));
}

}  // namespace
}  // namespace Corvel::Application::Testing
