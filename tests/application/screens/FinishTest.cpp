// The results screen: the win test, the rewards and when the way on appears.
#include "application/screens/Finish.h"
#include "engine/ui/Text.h"
#include "framework/Storage.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/Services.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

// One way a race can end and what the results screen must then show. The first fields set up the
// run, the ones from `status` on are the expectations.
struct FinishCase {
  const char* name;
  Controller::GameType type;
  int32_t place;
  bool ballActive;  // it crossed the finish rather than crashing
  bool rewardDue;   // this race fills the reward bar
  const char* status;
  bool start;     // the next-race button, else the restart button
  double appear;  // seconds after the show when it appears
  bool reward;    // the screen grants a reward
};

class FinishTest : public ScreensFixture, public ::testing::WithParamInterface<FinishCase> {};

// Sets the counters by hand instead of driving a race, shows the screen and checks it just before
// and just after the expected button is due, then once more later for a second grant.
TEST_P(FinishTest, ShowsTheOutcomeAndOffersTheWayOnInTime) {
  const FinishCase& k = GetParam();
  Counter::Values& v = c->counter->values;
  c->gameType = k.type;
  v.track.awardLv = 3;
  // With a bar of three wins, 2 already counted means this win fills it, while 0 leaves it at one
  // of three.
  v.track.passLv = k.rewardDue ? 2 : 0;
  v.track.passLvCoin = 200;
  v.targetDistance = 1000;
  v.lastRewardDistance = 100;
  // The endless counterpart of the line above: 1000 reaches the target distance of 1000, and 600
  // stays short of it.
  v.rewardDistance = k.rewardDue ? 1000 : 600;
  v.distanceCoin = 150;
  v.distance = 600;
  v.maxDistance = 900;
  v.currency = 10;
  // The run as booked: a crashed ball has no place.
  c->counter->place = k.ballActive ? k.place : 0;
  // An inactive ball is how the test presents a crash. The Crashed case names place 1, yet it is
  // booked as place 0 and must fail.
  if (!k.ballActive) c->character->gameObject()->SetActive(false);
  c->state = Controller::State::NONE;

  Screens::Finish* finish = c->screens.finish;
  finish->Show();
  Corvel::Entities::Button* wanted = k.start ? finish->buttons.start : finish->buttons.restart;
  Corvel::Entities::Button* other = k.start ? finish->buttons.restart : finish->buttons.start;
  // The two runs bracket the moment the button appears. For the Win case, due at 0.7 s, it must
  // still be hidden at 0.65 s and be active at 0.75 s.
  Run(k.appear - 0.05);
  EXPECT_FALSE(wanted->gameObject()->activeSelf()) << "too early";
  EXPECT_EQ(v.currency, 10) << "no reward before the button";
  Run(0.1);
  EXPECT_TRUE(wanted->gameObject()->activeSelf());
  EXPECT_FALSE(other->gameObject()->activeSelf());
  EXPECT_EQ(finish->texts.status->gameObject()->GetComponent<Engine::Text>()->text, k.status);
  // The balance started at 10, so the difference is what the screen paid. Only whether something
  // was paid is compared with the case, not the amount.
  const int32_t granted = v.currency - 10;
  EXPECT_EQ(granted > 0, k.reward) << granted;
  if (k.reward) {
    EXPECT_EQ(Storage::GetInt(Counter::kCurrency), v.currency) << "stored at once";
  }
  // Runs well past the button's appearance, to 4.75 s in the longest case, so a reward paid a
  // second time would show up in the balance.
  Run(2.5);
  EXPECT_EQ(v.currency, 10 + granted) << "granted once";
}

using GT = Controller::GameType;
// Third place still wins and fourth fails. Fourth and Crashed have the bar one win short of full
// and still expect no reward, which shows that only a won race pays. Each name becomes part of a
// test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FinishTest,
    ::testing::Values(
        FinishCase{"Win", GT::NORMAL, 3, true, false, "WIN", true, 0.7, false},
        FinishCase{"WinWithReward", GT::NORMAL, 1, true, true, "WIN", true, 2.2, true},
        FinishCase{"Fourth", GT::NORMAL, 4, true, true, "FAILED", false, 0.2, false},
        FinishCase{"Crashed", GT::NORMAL, 1, false, true, "FAILED", false, 0.2, false},
        FinishCase{"Endless", GT::ENDLESS, 1, true, false, "FINISHED", false, 0.4, false},
        FinishCase{"EndlessReward", GT::ENDLESS, 1, true, true, "FINISHED", false, 1.9, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the number of wins the reward bar asks for.
class FinishBarScene : public ScreensFixture, public ::testing::WithParamInterface<int32_t> {};

// Lengths 3 and 4 have bars of their own, and any other length uses the bar of five.
TEST_P(FinishBarScene, PicksTheBarOfTheRewardLength) {
  const int32_t awardLv = GetParam();
  c->counter->values.track.awardLv = awardLv;
  c->counter->values.track.passLv = 1;
  // Sixth is a losing place, so the restart button and no reward is the expected course here.
  c->counter->place = 6;
  c->state = Controller::State::NONE;
  Screens::Finish* f = c->screens.finish;
  f->Show();
  Run(0.3);
  Node* expected = awardLv == 3 ? f->imgLv3 : awardLv == 4 ? f->imgLv4 : f->imgLv5;
  // Checks the bar the screen chose to fill, then all three bar objects, so that a second bar left
  // active beside the right one fails too.
  EXPECT_EQ(f->norProgress, expected);
  EXPECT_TRUE(f->progressLv3->gameObject()->activeSelf() == (awardLv == 3));
  EXPECT_TRUE(f->progressLv4->gameObject()->activeSelf() == (awardLv == 4));
  EXPECT_TRUE(f->progressLv5->gameObject()->activeSelf() == (awardLv != 3 && awardLv != 4));
}

// 6 has no bar of its own and covers the fallback to the bar of five.
INSTANTIATE_TEST_SUITE_P(Lengths, FinishBarScene, ::testing::Values(3, 4, 5, 6),
                         [](const auto& info) { return "Award" + std::to_string(info.param); });

// The results' sound button works like the menu's (the music follows, the icon shows the state)
// and its leaderboard button opens the leaderboard.
using FinishControlsTest = ScreensFixture;

TEST_F(FinishControlsTest, TheResultsSoundAndLeaderboardButtonsDoWhatTheyShow) {
  // The switches are put out of step on purpose, which lets the first click below tell following
  // from toggling.
  Sound::Reload();
  Music::Reload();
  Music::ChangeState();  // sound on, music off
  c->counter->place = 6;
  c->state = Controller::State::NONE;
  Screens::Finish* f = c->screens.finish;
  f->Show();
  Run(0.3);
  // Reads the icon's text afresh on each call, so the same check serves before and after the
  // clicks.
  auto glyph = [&] {
    return f->buttons.sound->icon->gameObject()->GetComponent<Engine::Text>()->text;
  };
  EXPECT_EQ(glyph(), f->soundEnabled.glyph) << "painted from the switch when shown";
  auto* sound = scene.Find("Canvas/Finish/Buttons/Sound")->GetComponent<Corvel::Entities::Button>();
  struct Step {
    Sound::State sound;
    Music::State music;
  };
  // The first click turns the sound off while the music is already off. Music that merely toggled
  // would come on here, so only music set from the sound's new state passes both steps.
  for (const Step& k : {Step{Sound::State::DISABLE, Music::State::DISABLE},
                        Step{Sound::State::ENABLE, Music::State::ENABLE}}) {
    // The handler is called directly, so neither the button's position nor what lies over it plays
    // a part.
    sound->OnPointerClick();
    EXPECT_EQ(Sound::GetState(), k.sound);
    EXPECT_EQ(Music::GetState(), k.music) << "the music follows the sound";
    EXPECT_EQ(glyph(),
              k.sound == Sound::State::ENABLE ? f->soundEnabled.glyph : f->soundDisabled.glyph);
  }
  // One report for each of the two clicks in the loop.
  EXPECT_EQ(native.Count("ReportEvent:endgamepage_click,4,"), 2);

  // Resetting first ties the connection checked below to the click on the leaderboard button, not
  // to anything done earlier.
  Platform::Services::Reset();
  scene.Find("Canvas/Finish/Buttons/Top")
      ->GetComponent<Corvel::Entities::Button>()
      ->OnPointerClick();
  EXPECT_TRUE(Platform::Services::connections) << "the leaderboard asks the social service";
}

}  // namespace
}  // namespace Corvel::Application::Testing
