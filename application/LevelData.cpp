/*
 * Builds a run's scenario pool at the menu and then serves it one entry at a time. OnMenu settles
 * the level and the source of the draws, and ResetGameLv fills the pool from a script or a table
 * row, so lv must be set before it. During the run getNextScenario plays the scripted opening by
 * index, counting calls in genCount, and otherwise draws from the pool at random.
 */
#include "application/LevelData.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Race.h"
#include "application/daily/Daily.h"
#include "application/screens/Game.h"
#include "framework/Math.h"

namespace Corvel::Application {

// clang-format off
const std::array<std::array<int32_t, LevelData::kColumns>, LevelData::kRows> LevelData::lvDatas = {{
    {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2},
    {5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2},
    {0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2},
    {3, 0, 6, 0, 3, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2},
    {0, 3, 0, 6, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2},
    {4, 0, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 2},
    {0, 4, 0, 4, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 2},
    {3, 2, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 2},
    {3, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 2},
    {3, 2, 1, 2, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 2},
    {3, 1, 2, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 0, 2},
    {3, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 2},
    {3, 2, 2, 2, 0, 0, 0, 1, 0, 4, 2, 0, 1, 0, 4},
    {3, 1, 1, 1, 0, 0, 0, 2, 2, 0, 1, 0, 1, 0, 2},
    {3, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0, 2},
    {3, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0, 2},
    {3, 1, 2, 1, 1, 1, 1, 0, 1, 2, 2, 0, 1, 0, 2},
}};
// clang-format on

void LevelData::OnMenu() {
  lv = controller->counter->values.track.current;
  isEndless = controller->gameType == Controller::GameType::ENDLESS;
  if (isEndless) lv = kEndlessLevel;
  trackDraws = nullptr;
  // daily->OnMenu comes before its level and stream are read.
  if (controller->gameType == Controller::GameType::DAILY && controller->daily) {
    // The day's track: its fixed level, every draw of its obstacles from the day's own stream.
    controller->daily->OnMenu();
    lv = controller->daily->level;
    trackDraws = controller->daily->TrackStream();
  }
  // Lives until OnMenu returns, so the shuffle in ResetGameLv draws from the day's stream too.
  Engine::Random::Redirect track(trackDraws);
  ResetGameLv();
}

void LevelData::ResetGameLv() {
  beginFly = false;
  scenarious.clear();
  genCount = 0;
  // A slot past the end of allScenarios gives null, and append drops nulls, so a pool can be
  // shorter than its script or row.
  auto slot = [this](size_t i) { return i < allScenarios.size() ? allScenarios[i] : nullptr; };
  auto append = [this](Scenario* s) {
    if (s) scenarious.push_back(s);
  };
  // Row 0, for example, adds eight copies of slot 0, one each of slots 10 and 12 and two of slot
  // 14: twelve entries.
  auto appendRow = [&](int row) {
    for (int i = 0; i < kColumns; ++i)
      for (int32_t n = 0; n < lvDatas[row][i]; ++n) append(slot(i));
  };

  if (controller->gameType == Controller::GameType::ENDLESS) {
    // Left unshuffled, because getNextScenario reads the first seven entries by index: these six
    // and the first one of the endless row.
    for (Scenario* s : {slot(0), slot(0), scenarioCoin, slot(10), slot(0), slot(13)}) append(s);
    appendRow(kEndlessRow);
    append(scenarioCoin);
    inTutorial = false;
  } else if (controller->counter->values.tutorial <= 1 &&
             controller->gameType == Controller::GameType::NORMAL) {
    inTutorial = true;
    beginFly = false;
    for (Scenario* s :
         {slot(0), slot(0), scenarioCoin, slot(10), scenarioBlank, scenarioBlank, scenarioBlank,
          scenarioCoin, slot(0), scenarioBlank, scenarioBlank, slot(0), slot(0), slot(0)})
      append(s);
  } else {
    inTutorial = false;
    appendRow(std::clamp(lv, 0, 15));  // every level from 15 on plays row 15
    // Fisher-Yates through the game's generator, so a seed gives the same order.
    for (int32_t i = static_cast<int32_t>(scenarious.size()) - 1; i > 0; --i)
      std::swap(scenarious[i], scenarious[Math::Random(0, i)]);
  }
  PickDecoration();
}

void LevelData::PickDecoration() { controller->elements.PickDecoration(); }

// Entries are not used up, so the number of copies is the weight: eight copies among twelve
// entries come up two times in three.
LevelData::Scenario* LevelData::RandomEntry() const {
  if (scenarious.empty()) return nullptr;
  return scenarious[Math::Random(0, static_cast<int32_t>(scenarious.size()) - 1)];
}

LevelData::Scenario* LevelData::getNextScenario() {
  coinPosX = Math::Random(-4.5f, 4.5f);
  const int32_t count = static_cast<int32_t>(scenarious.size());
  if (inTutorial) {
    // Counted before use, so the first call serves entry 1, and entry 0 is reached only by a
    // random pick.
    const int32_t g = ++genCount;
    if (g <= 6) return g < count ? scenarious[g] : RandomEntry();
    if (g == 7) {
      beginFly = true;
      if (controller->screens.game) controller->screens.game->ShowTutorialFly();
      return scenarioBlank;
    }
    // Until beginFly is cleared, each call returns a blank stretch and lengthens the race by 40.
    if (beginFly) {
      controller->race->AddTutorialDistance(40);
      return scenarioBlank;
    }
    return RandomEntry();
  }
  if (isEndless) {
    const int32_t g = ++genCount;
    // Calls 1 to 6 serve entries 1 to 6, call 7 entry 0, call 8 entry 1 again, up to call 19 with
    // entry 5; from call 20 on the pick is random.
    if (g <= 19 && (g % 7) < count) return scenarious[g % 7];
    return RandomEntry();
  }
  return RandomEntry();
}

}  // namespace Corvel::Application
