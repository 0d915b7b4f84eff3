// Race sizes per level and the ranking of the balls.
#include <vector>

#include "ControlFixture.h"
#include "application/Environment.h"
#include "framework/Storage.h"

namespace Corvel::Application::Testing {
namespace {

class RaceTest : public ControlFixture {
 protected:
  void StartRace(int32_t level) {
    Corvel::Storage::SetInt(Counter::kNewr, 2);
    Corvel::Storage::SetInt(Counter::kTrackCurrent, level);
    counter->Reset();
    race->OnMenu();
  }
};

TEST_F(RaceTest, SizesFollowTheLevel) {
  struct Case {
    int32_t level;
    bool endless;
    int32_t track, count, distance;
  };
  for (const Case& c :
       {Case{0, false, 1, 16, 2280}, Case{1, false, 2, 18, 2440}, Case{4, false, 5, 24, 2920},
        Case{9, false, 10, 34, 3720}, Case{3, true, 241, 496, 498500}}) {
    controller->gameType = c.endless ? Controller::GameType::ENDLESS : Controller::GameType::NORMAL;
    StartRace(c.level);
    EXPECT_EQ(race->GetTrack(), c.track) << c.level;
    EXPECT_EQ(race->GetCount(), c.count) << c.level;
    EXPECT_EQ(race->GetTrackDistance(), c.distance) << c.level;
    EXPECT_EQ(race->GetCreate(), 0);
    EXPECT_EQ(race->GetDestroy(), 0);
  }
}

TEST_F(RaceTest, BotsHandedBackOrEliminated) {
  StartRace(0);
  race->OnBallCreate();
  race->OnBallCreate();
  race->OnBallDestroy(false);
  race->OnBallDestroy(true);
  EXPECT_EQ(race->GetCreate(), 1);
  EXPECT_EQ(race->GetDestroy(), 1);
  race->AddTutorialDistance(40);
  EXPECT_EQ(race->GetTrackDistance(), 2320);
  EXPECT_EQ(race->GetCount(), 16);
}

TEST_F(RaceTest, PlayerSecondOfTheRemainingField) {
  StartRace(0);  // 16 bots
  race->destroy = 3;
  PlacePlayer(500.0f);
  std::vector<Entities::Ball*> bots;
  for (int i = 0; i < 13; ++i) bots.push_back(AddBot(i == 0 ? 520.0f : 420.0f + i));
  race->UpdatePositions();
  EXPECT_EQ(controller->character->GetRacePosition(), 2);
  EXPECT_EQ(bots[0]->GetRacePosition(), 1);
  EXPECT_EQ(bots[1]->GetRacePosition(), 14);  // farthest back of the listed balls
}

// Bots not yet in play count as ahead; bots in play count by where they are, however far behind.
// A bot 100 to 110 behind is not removed yet (the camera follows 10 behind the player).
TEST_F(RaceTest, UncreatedBotsCountAheadAndBotsFarBehindCountBehind) {
  StartRace(0);  // 16 bots
  PlacePlayer(500.0f);
  for (float z : {450.0f, 460.0f, 470.0f, 480.0f}) AddBot(z);
  Entities::Ball* farBehind = AddBot(395.0f);  // 105 behind
  Entities::Ball* ahead = AddBot(530.0f);
  race->UpdatePositions();
  // 10 bots still to come, then the one ahead: the player is 12th of 17.
  EXPECT_EQ(controller->character->GetRacePosition(), 12);
  EXPECT_EQ(ahead->GetRacePosition(), 11);
  EXPECT_EQ(farBehind->GetRacePosition(), 17) << "the bot far behind is last, not ahead";
}

// A bot passed in the last second before the line counts as passed: the place is taken at the
// line, and the run is booked on it.
TEST_F(RaceTest, ThePlaceIsTakenAtTheFinishLine) {
  StartRace(0);  // 16 bots, a track of 2280
  controller->state = Controller::State::GAME;
  PlacePlayer(2260.0f);
  Entities::Ball* passed = AddBot(2270.0f);
  race->UpdatePositions();
  ASSERT_EQ(controller->character->GetRacePosition(), 17);
  Corvel::Node_Position::SetPositionZ(controller->character, 2280.0);
  controller->character->UpdateVelocity();  // the physics step that reaches the line
  EXPECT_EQ(controller->state, Controller::State::NONE);
  EXPECT_EQ(controller->character->GetRacePosition(), 16);
  EXPECT_EQ(passed->GetRacePosition(), 17);
  counter->OnFinish();
  EXPECT_EQ(counter->place, 16);
}

TEST_F(RaceTest, RanksEverySixtiethFrameOfARace) {
  StartRace(0);
  PlacePlayer(500.0f);
  controller->character->UpdateInfo(99);
  for (int frame = 1; frame < 60; ++frame) race->UpdateGame();
  EXPECT_EQ(controller->character->GetRacePosition(), 99);
  race->UpdateGame();
  EXPECT_EQ(controller->character->GetRacePosition(), 17);
  controller->character->UpdateInfo(99);
  race->UpdateRevive();  // every frame outside the race
  EXPECT_EQ(controller->character->GetRacePosition(), 17);
}

TEST_F(RaceTest, NoRankingInEndlessOrWithoutThePlayer) {
  controller->gameType = Controller::GameType::ENDLESS;
  StartRace(0);
  PlacePlayer(500.0f);
  controller->character->UpdateInfo(5);
  race->UpdatePositions();
  EXPECT_EQ(controller->character->GetRacePosition(), 5);

  controller->gameType = Controller::GameType::NORMAL;
  race->OnMenu();
  controller->character->Destroy(false);
  race->UpdateFinish();
  EXPECT_EQ(controller->character->GetRacePosition(), 5);
}

TEST(PositionIndex, EnglishOrdinalSuffixes) {
  Environment env;
  const std::vector<std::pair<int32_t, const char*>> cases = {
      {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},  {11, "th"},
      {12, "th"},  {13, "th"},  {21, "st"},  {22, "nd"}, {23, "rd"},
      {101, "st"}, {111, "th"}, {113, "th"}, {0, "th"},  {-1, "th"}};
  for (const auto& [value, suffix] : cases) EXPECT_EQ(env.PositionIndex(value), suffix) << value;
}

}  // namespace
}  // namespace Corvel::Application::Testing
