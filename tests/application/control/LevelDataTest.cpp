// The run's scenario pool from the level table, and the fixed openings of the tutorial and the
// endless run.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "framework/Storage.h"

namespace Corvel::Application::Testing {
namespace {

// Checks which scenarios a run draws, from stored level to drawn name. Stored values are written
// first, counter->Reset takes them in, levelData->OnMenu builds the pool in scenarious, and
// getNextScenario then draws from it. That order matters, because OnMenu works from what the
// counter holds at that moment. The tutorial and the endless run go through the same calls but
// begin with a fixed sequence, and the tutorial also lengthens the race while it waits for the
// player.
class LevelDataTest : public ControlFixture {
 protected:
  // Starts a run at level index `level` (tutorial already done) and returns its pool by name.
  std::map<std::string, int> NormalPool(int32_t level) {
    // Both markers must be stored before Reset, otherwise the counter sets up a first launch and
    // OnMenu builds the tutorial pool.
    Corvel::Storage::SetInt(Counter::kNewr, 2);
    Corvel::Storage::SetInt(Counter::kTutorial, 2);
    Corvel::Storage::SetInt(Counter::kTrackCurrent, level);
    counter->Reset();
    levelData->OnMenu();
    return Names(levelData->scenarious);
  }
  // Counts repeated entries, since a scenario is listed several times to be drawn more often:
  // three s0 entries give {"s0", 3}.
  static std::map<std::string, int> Names(const std::vector<LevelData::Scenario*>& list) {
    std::map<std::string, int> out;
    for (auto* s : list) out[s->name] += 1;
    return out;
  }
  // Each draw advances the run, so consecutive calls continue the sequence where the last one
  // stopped.
  std::vector<std::string> Draw(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(levelData->getNextScenario()->name);
    return out;
  }
};

TEST_F(LevelDataTest, NormalRunsTakeTheirRowOfTheTable) {
  struct Case {
    int32_t level;
    std::map<std::string, int> pool;
  };
  // Levels 15 and 20 share this row: a level past the end of the table keeps using the last row.
  const std::map<std::string, int> row15 = {{"s0", 3},  {"s1", 1}, {"s2", 1}, {"s3", 1},
                                            {"s7", 1},  {"s8", 1}, {"s9", 1}, {"s10", 1},
                                            {"s12", 1}, {"s14", 2}};
  for (const Case& c : {Case{0, {{"s0", 8}, {"s10", 1}, {"s12", 1}, {"s14", 2}}},
                        Case{2, {{"s1", 8}, {"s13", 1}, {"s14", 2}}},
                        Case{12,
                             {{"s0", 3},
                              {"s1", 2},
                              {"s2", 2},
                              {"s3", 2},
                              {"s7", 1},
                              {"s9", 4},
                              {"s10", 2},
                              {"s12", 1},
                              {"s14", 4}}},
                        Case{15, row15}, Case{20, row15}}) {
    // All levels run on one fixture, so this also shows that OnMenu replaces the previous pool and
    // does not append to it.
    EXPECT_EQ(NormalPool(c.level), c.pool) << "level " << c.level;
    EXPECT_FALSE(levelData->inTutorial);
    // The level itself is not cut down to the row used: at level 20 lv stays 20.
    EXPECT_EQ(levelData->lv, c.level);
  }
}

TEST_F(LevelDataTest, NormalRunsDrawOnlyFromThePool) {
  NormalPool(2);
  for (const std::string& name : Draw(200))
    EXPECT_TRUE(name == "s1" || name == "s13" || name == "s14") << name;
}

TEST_F(LevelDataTest, TutorialPlaysItsOpeningThenWaitsForTheFly) {
  counter->Reset();  // a first launch: tutorial stage 1
  race->OnMenu();
  levelData->OnMenu();
  ASSERT_TRUE(levelData->inTutorial);
  EXPECT_EQ(levelData->scenarious.size(), 14u);
  EXPECT_EQ(Draw(6), (std::vector<std::string>{"s0", "coin", "s10", "blank", "blank", "blank"}));
  EXPECT_FALSE(levelData->beginFly);

  // Taken after the six opening draws, as the base for the growth measured below.
  const int32_t length = race->GetTrackDistance();
  EXPECT_EQ(Draw(1), std::vector<std::string>{"blank"});  // the fly lesson starts
  EXPECT_TRUE(levelData->beginFly);
  EXPECT_EQ(race->GetTrackDistance(), length);
  // While the player does not fly the road stays empty and the race grows.
  EXPECT_EQ(Draw(3), (std::vector<std::string>{"blank", "blank", "blank"}));
  // Three waiting draws add 120, so each one lengthens the race by 40 and the lesson does not use
  // up the track.
  EXPECT_EQ(race->GetTrackDistance(), length + 120);

  // Clearing the flag ends the wait: draws come from the tutorial pool again and the distance
  // stops growing.
  levelData->beginFly = false;  // the player flew
  const std::set<std::string> tutorialPool = {"s0", "coin", "s10", "blank"};
  for (const std::string& name : Draw(50)) EXPECT_TRUE(tutorialPool.count(name)) << name;
  EXPECT_EQ(race->GetTrackDistance(), length + 120);
}

TEST_F(LevelDataTest, EndlessOpeningCyclesThroughTheFirstSevenEntries) {
  counter->Reset();
  controller->gameType = Controller::GameType::ENDLESS;
  levelData->OnMenu();
  EXPECT_TRUE(levelData->isEndless);
  EXPECT_FALSE(levelData->inTutorial);
  EXPECT_EQ(levelData->lv, 241);
  ASSERT_EQ(levelData->scenarious.size(), 25u);
  // Entries 1 to 6 of the opening, then entry 0, again and again up to the 19th.
  const std::vector<std::string> cycle = {"s0", "coin", "s10", "s0", "s13", "s0", "s0"};
  std::vector<std::string> expected;
  // The index wraps after seven draws: g = 7 gives s0 again, and the last one, g = 18, gives
  // cycle[4], which is s13.
  for (int g = 0; g < 19; ++g) expected.push_back(cycle[g % 7]);
  EXPECT_EQ(Draw(19), expected);
  EXPECT_EQ(Names(levelData->scenarious).at("coin"), 2);
}

TEST_F(LevelDataTest, EveryChoiceRollsANewCoinRowPosition) {
  NormalPool(0);
  std::set<float> seen;
  for (int i = 0; i < 40; ++i) {
    levelData->getNextScenario();
    EXPECT_GE(levelData->coinPosX, -4.5f);
    EXPECT_LE(levelData->coinPosX, 4.5f);
    seen.insert(levelData->coinPosX);
  }
  // The bound is below 40 so that a few repeated positions do not fail the test, while a position
  // rolled once per run would leave a single value.
  EXPECT_GT(seen.size(), 30u);
}

// OnMenu picks a decoration on each run. Comparing whole sets fails both when a theme is missing
// after 80 runs and when a pool outside the themes is picked.
TEST_F(LevelDataTest, EveryDecorationThemeComesUp) {
  std::set<Pool*> picked;
  for (int i = 0; i < 80; ++i) {
    NormalPool(0);
    picked.insert(controller->elements.curDecoration);
  }
  EXPECT_EQ(picked, std::set<Pool*>(themes.begin(), themes.end()));
}

}  // namespace
}  // namespace Corvel::Application::Testing
