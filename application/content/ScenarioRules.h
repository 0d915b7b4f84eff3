#pragma once
// content/scenarios.json, read and checked: the rules table (what each figure scenario class does:
// its lateral draw, figure choice, turn, slide and markers) and the scenarios the level table
// counts, with the lanes each can draw proved covered by the figures of its pools.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "application/content/Content.h"
#include "application/generators/scenarios/Scenario.h"
#include "application/generators/scenarios/ScenarioRule.h"

namespace Corvel::Application::SceneData {

// The table of `doc`, the whole scenarios file; a bad rule throws ContentError naming its place.
Generators::ScenarioRules ReadScenarioRules(const ContentReader& doc);

// content/scenarios.json:
//   slots          the 15 scenarios the level table's columns count, in column order;
//   scenarioBlank  the empty stretch of the tutorial;
//   scenarioCoin   the coin row.
// Each scenario: name (for messages and the log), class (a scenario class), pools (names of
// figure pools of the registry; only for the classes that lay figures), distanceMin and
// distanceMax (the length of one run of the scenario is drawn between them, both included).
// The slot in each column is chosen for the rows that count it, so that a level is a little harder
// than the one before: the first level mostly lays single figures; the columns only one early
// level counts bring in a family each (sliding blocks, side pairs, pillars, spike rows), and the
// pools of the columns every later level counts mix the families in again, so every family keeps
// coming back and the last levels draw from all of them; the columns the later rows count more
// and more often (walls, low roadblocks, roadblocks) lay the harder figures. Column 11 is counted
// by no level: a figure slot there is refused. The
// blank stretch is one empty step (20) long: while the tutorial waits for the fly, each blank
// lengthens the race by 40, which one blank step plus the 20 gap between scenarios uses up exactly,
// so the road ahead keeps its length.
struct ScenarioEntry {
  std::string name;
  std::string className;
  std::vector<std::string> pools;
  int32_t distanceMin = 0;
  int32_t distanceMax = 0;
  ContentReader at;  // where it was read, for the checks that need the built pools
};

// The whole file: the rules, the 15 slots, the blank stretch and the coin row. `isFigure` says
// whether a pool name is a figure's.
struct ScenarioTable {
  Generators::ScenarioRules rules;
  std::vector<ScenarioEntry> slots;
  ScenarioEntry blank, coin;
};
using IsFigure = std::function<bool(const std::string& pool)>;
ScenarioTable ReadScenarioTable(const ContentReader& doc, const IsFigure& isFigure);

// Every lateral position `scenario` can draw must find a figure: by its ranges for the scenarios
// that choose by position; for those that draw a pool blindly, every pool's figure must accept
// every such position, or a figure would be laid where it was never meant to stand. `perPool`:
// the accepted ranges of each pool's figure (none: anywhere), in the order of `at`'s pools.
void CheckLanes(const Generators::Scenario& scenario,
                const std::vector<std::vector<Generators::Scenario::Lane>>& perPool,
                const ContentReader& at);

}  // namespace Corvel::Application::SceneData
