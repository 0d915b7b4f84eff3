// Leaving the results early never loses a reward: whenever the home button is pressed on the
// screen's timeline, the coins and the level steps booked are the ones the race earned, once.
#include <string>

#include "application/LevelData.h"
#include "application/generators/CoinsGen.h"
#include "application/generators/Generator.h"
#include "application/screens/Finish.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "framework/Helpers.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

struct Progress {
  int32_t currency, level, passLv, lvRewardCount, rewardDistance, disRewardCount;
  bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
  return out << "{coins " << p.currency << ", level " << p.level << ", passLv " << p.passLv
             << ", level rewards " << p.lvRewardCount << ", distance " << p.rewardDistance
             << ", distance rewards " << p.disRewardCount << "}";
}

Progress Stored() {
  return {Storage::GetInt(Counter::kCurrency),       Storage::GetInt(Counter::kTrackCurrent),
          Storage::GetInt(Counter::kPassLv),         Storage::GetInt(Counter::kLvRewardCount),
          Storage::GetInt(Counter::kRewardDistance), Storage::GetInt(Counter::kDisRewardCount)};
}

struct Race {
  const char* name;
  Controller::GameType type;
  int32_t passLv;          // won races already counted towards the level reward (of 3)
  int32_t rewardDistance;  // distance already banked towards the distance reward (of 15000)
  int32_t reward;          // coins the results pay
  Progress earned;         // what the race books from level 2; coins: those before the results
};

class FinishLeaveTest : public ScreensFixture,
                        public ::testing::WithParamInterface<std::tuple<Race, double>> {
 protected:
  // A race at level 2 ends on first place (normal) or 200 along the track (endless); the
  // results screen is then shown.
  void FinishRace(const Race& race) {
    Storage::SetInt(Counter::kCurrency, 100);
    Storage::SetInt(Counter::kTrackCurrent, 2);
    Storage::SetInt(Counter::kPassLv, race.passLv);
    Storage::SetInt(Counter::kAwardLv, 3);
    Storage::SetInt(Counter::kRewardDistance, race.rewardDistance);
    Storage::Save();
    c->counter->Reset();
    c->ChangeGameType(race.type);
    StartRace();
    Helpers::SetPositionZ(c->character, 210.0);
    // No coins around the stopped ball and only empty stretches from here on, so the coins that
    // count are the race's alone, whatever the level's scenarios would lay.
    c->elements.coin.elements->Clear();
    c->levelData->scenarious.assign(1, c->levelData->scenarioBlank);
    for (Engine::GameObject* part : c->generator->gameObject()->children())
      if (auto* coins = part->GetComponent<Generators::CoinsGen>()) coins->active = false;
    // The ball stops where it is, clear of the obstacles ahead, and nothing else moves it.
    c->character->gameObject()->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    c->character->position = 1;
    c->state = Controller::State::NONE;  // the finish line: no ranking after it
    c->ChangeState(Controller::State::FINISH, 0);
    for (int frame = 0; frame < 120 && !c->screens.finish->states.create; ++frame) Run(1.0 / 60.0);
    ASSERT_TRUE(c->screens.finish->states.create);
  }
  void PressHome() {
    const auto centre = Engine::EventSystem::ScreenCenter(scene.Find("Canvas/Finish/Buttons/Home"));
    ASSERT_TRUE(centre.has_value());
    scene.input().Push({Engine::PointerEvent::Type::Press, *centre});
    scene.input().Push({Engine::PointerEvent::Type::Release, *centre});
    Run(0.05);
  }
};

TEST_P(FinishLeaveTest, HomeAtAnyMomentBooksTheRewardsOfTheRaceOnce) {
  const auto& [race, moment] = GetParam();
  FinishRace(race);
  // Coins picked up on the way count too; the results add the reward to them.
  Progress earned = race.earned;
  earned.currency = Storage::GetInt(Counter::kCurrency) + race.reward;
  Run(moment);
  PressHome();
  ASSERT_EQ(c->state, Controller::State::MENU) << "the home button left the results";
  EXPECT_FALSE(c->screens.finish->states.create);
  EXPECT_EQ(Stored(), earned);
  const Counter::Values& v = c->counter->values;
  EXPECT_EQ(v.currency, earned.currency) << "the menu shows what is stored";
  EXPECT_EQ(v.track.passLv, earned.passLv);
  Run(3.0);
  EXPECT_EQ(Stored(), earned) << "granted once";
}

using GT = Controller::GameType;
// Level rewards pay 50 coins (the first), distance rewards 80.
const Race kRaces[] = {
    {"WinFillsTheBar", GT::NORMAL, 2, 0, 50, {0, 3, 0, 1, 0, 0}},
    {"WinAddsAStep", GT::NORMAL, 0, 0, 0, {0, 3, 1, 0, 0, 0}},
    {"EndlessFillsTheBar", GT::ENDLESS, 0, 14900, 80, {0, 2, 0, 0, 0, 1}},
    {"EndlessBanksTheDistance", GT::ENDLESS, 0, 1000, 0, {0, 2, 0, 0, 1200, 0}},
};
// From the screen's first frame to past its last reward: before and after the results step
// (0.2 s), the distance step (0.4 s), the level step (0.7 s) and the rewards (1.9 s, 2.2 s).
const double kMoments[] = {0.0, 0.1, 0.3, 0.5, 0.8, 1.2, 1.85, 2.0, 2.15, 2.3, 3.0};

INSTANTIATE_TEST_SUITE_P(Moments, FinishLeaveTest,
                         ::testing::Combine(::testing::ValuesIn(kRaces),
                                            ::testing::ValuesIn(kMoments)),
                         [](const auto& info) {
                           const double t = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_At" +
                                  std::to_string(int(t * 100 + 0.5)) + "cs";
                         });

}  // namespace
}  // namespace Corvel::Application::Testing
