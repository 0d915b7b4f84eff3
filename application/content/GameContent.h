#pragma once
// The content stage: every data file of the content folder read and checked, before the scene
// builders make a single object. A bad file stops here with a ContentError naming the file, the
// JSON path and the problem. The builders take their values from it (or read the same, already
// parsed, documents again).
#include <set>
#include <string>

#include "application/content/BallTuning.h"
#include "application/content/BotTuning.h"
#include "application/content/ChallengeTuning.h"
#include "application/content/FigureData.h"
#include "application/content/GameTuning.h"
#include "application/content/PieceTuning.h"
#include "application/content/PoolCounts.h"
#include "application/content/ScenarioRules.h"
#include "application/content/StoreData.h"
#include "application/content/TrackTuning.h"

namespace Corvel::Application::SceneData {

struct GameContent {
  GameTuning game;
  PoolWarmUp pools;
  StoreData store;
  TrackTuning track;
  BallTuning ball;
  BotTuning bots;
  Figures figures;
  ScenarioTable scenarios;
  PieceTuning pieces;
  ChallengeTuning challenge;
};

// Reads and checks game.json, pools.json, sounds.json (and synthesizes its sounds), ui.json,
// store.json, track.json, ball.json, bots.json, figures.json, scenarios.json (every pool a
// scenario names is a figure, and its figures cover every lane the scenario can draw),
// pieces.json and challenge.json. The figures' fairness proof is CheckFigures (FigureData.h), run
// by the content's tests and `--check-content`, not at every start.
GameContent LoadGameContent();

// Every text content/ui.json has looked up in the language files: the "text" of each element
// marked "key": true (the labels and the buttons' captions that the screens translate).
std::set<std::string> UiTextKeys();

}  // namespace Corvel::Application::SceneData
