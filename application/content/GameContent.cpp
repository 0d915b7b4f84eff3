/*
 * Loads the content documents one after another into a single GameContent and holds the scenarios
 * against the figures. LoadGameContent reads the figures first and passes them to CheckScenarios,
 * which finds each scenario's pools among them by name and hands their lateral ranges to
 * CheckLanes. UiTextKeys stands apart: it walks the parsed ui document and collects the texts
 * marked as keys.
 */
#include "application/content/GameContent.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "application/content/Content.h"
#include "application/content/SoundBank.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"

namespace Corvel::Application::SceneData {

namespace {

// The scenarios against the figures of the data: every pool named is a figure, and the figures of
// each scenario's pools accept every lateral position it can draw.
ScenarioTable CheckScenarios(const Figures& figures) {
  // The pointer leads into the caller's layouts, so they must not change while it is in use; an
  // unknown name gives null.
  const auto find = [&figures](const std::string& pool) -> const FigureLayout* {
    for (const FigureLayout& layout : figures.layouts)
      if (layout.name == pool) return &layout;
    return nullptr;
  };
  ScenarioTable table = ReadScenarioTable(ContentReader::Load("scenarios"),
                                          [&find](const std::string& pool) { return find(pool); });
  // These point into the table, which must stay as it is until the loop is done.
  std::vector<const ScenarioEntry*> entries;
  for (const ScenarioEntry& entry : table.slots) entries.push_back(&entry);
  entries.push_back(&table.blank);
  entries.push_back(&table.coin);
  for (const ScenarioEntry* entry : entries) {
    if (entry->pools.empty()) continue;
    const std::unique_ptr<Generators::Scenario> kind =
        Generators::MakeScenario(entry->className, table.rules);
    // One list per pool, in the order of the entry's pools. A figure without positions leaves its
    // list empty, which in the figures' data means anywhere.
    std::vector<std::vector<Generators::Scenario::Lane>> perPool;
    for (const std::string& pool : entry->pools) {
      std::vector<Generators::Scenario::Lane> ranges;
      // The lookup is used without a null test, so a pool without a figure must already have been
      // refused while the table was read.
      for (const glm::vec2& range : find(pool)->positions) ranges.push_back({range.x, range.y});
      perPool.push_back(std::move(ranges));
    }
    CheckLanes(*kind, perPool, entry->at);
  }
  return table;
}

}  // namespace

GameContent LoadGameContent() {
  GameTuning game = LoadGameTuning();
  PoolWarmUp pools = LoadPoolWarmUp();
  (void)Sounds();                   // synthesized once and kept for the builders
  (void)ContentReader::Load("ui");  // its elements are read as the screens are laid out
  StoreData store = LoadStoreData();
  TrackTuning track = LoadTrackTuning();
  BallTuning ball = LoadBallTuning();
  BotTuning bots = LoadBotTuning();
  // Must come before the scenarios, whose pools are looked up in these layouts.
  Figures figures = LoadFigures(ContentReader::Load("figures"));
  ScenarioTable scenarios = CheckScenarios(figures);
  PieceTuning pieces = LoadPieceTuning();
  ChallengeTuning challenge = LoadChallengeTuning();
  // The values follow the order of GameContent's members, so a new member needs its value at the
  // matching place.
  return {std::move(game),
          std::move(pools),
          std::move(store),
          track,
          ball,
          bots,
          std::move(figures),
          std::move(scenarios),
          std::move(pieces),
          std::move(challenge)};
}

std::set<std::string> UiTextKeys() {
  std::set<std::string> keys;
  // Held in a std::function so that the lambda can call itself. An object with "text": "Play" and
  // "key": true adds Play; without the key, or with a key that is not a boolean, it adds nothing.
  const std::function<void(const nlohmann::ordered_json&)> walk =
      [&](const nlohmann::ordered_json& node) {
        if (node.is_object()) {
          const auto text = node.find("text");
          const auto key = node.find("key");
          if (text != node.end() && text->is_string() && key != node.end() && key->is_boolean() &&
              key->get<bool>())
            keys.insert(text->get<std::string>());
        }
        // Objects and arrays are both descended into, marked elements included; plain values end
        // the recursion.
        if (node.is_structured())
          for (const auto& child : node) walk(child);
      };
  walk(ContentReader::Load("ui").json());
  return keys;
}

}  // namespace Corvel::Application::SceneData
