// The daily calendar: which day each launch offers, the claim, the countdown and the ways out.
#include "application/misc/DisplayPromotionCounter.h"
#include "application/misc/DisplayPromotionElement.h"
#include "application/screens/Promotion.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

using Misc::DisplayPromotionElement;
using State = DisplayPromotionElement::State;

// Both values are in seconds. The checks compare stored times as int32_t, and 1.8e9 plus the
// roughly one million seconds that the longest test adds stays below the int32_t limit of about
// 2.147e9, so the casts drop no more than a fraction of a second.
constexpr double kFirst = 1.8e9;  // the first launch, on the --clock scale
constexpr double kHour = 3600.0;

// Launches of the game on one saved progress, each a fresh scene at its own clock time.
class PromotionTest : public GameFixture {
 protected:
  PromotionTest() : GameFixture(5) {}
  // No scene is built here, so `c` is null until a test calls Launch, and calendar(), Run and Tap
  // need that call first.
  void SetUp() override {
    GameFixture::SetUp();
    Platform::AdsManager::Reset();
    Platform::I18NManager::Reset();
    Platform::NativeClass::Install(&native);
  }
  // The scene is destroyed while the recording native side is still installed. That side is then
  // uninstalled before the fixture member behind it goes away.
  void TearDown() override {
    scene.reset();
    Platform::NativeClass::Install(nullptr);
    Platform::AdsManager::Reset();
    GameFixture::TearDown();
  }
  // Starts the game at `clock` and lets the start-up (and a calendar's slide) play.
  void Launch(double clock) {
    // The old scene goes before its successor is built, so pointers taken from `c` or calendar()
    // before a launch must not be used after it. Storage is left alone, which is what carries the
    // progress from one launch to the next.
    scene.reset();
    Engine::Random::Seed(5);
    Engine::Clock::Fix(clock);
    // Emptied so that Count() covers the current launch alone.
    native.calls.clear();
    scene = std::make_unique<Engine::Scene>();
    c = SceneData::BuildGameScene(*scene);
    scene->Start();
    Run(1.2);
  }
  // Rounds to whole frames of 1/60 s: 1.2 gives 72 frames and 0.05 gives 3.
  void Run(double seconds) { RunFrames(*scene, int64_t(seconds * 60.0 + 0.5)); }
  Screens::Promotion* calendar() { return c->screens.promotion; }
  // Takes a fresh snapshot per call, with day 1 at index 0, so it has to be called again after a
  // claim.
  std::vector<State> States() {
    std::vector<State> out;
    for (const DisplayPromotionElement* e : calendar()->elements) out.push_back(e->GetState());
    return out;
  }
  // Presses and releases at the middle of `object` on screen, as a finger would.
  void Tap(const Engine::GameObject* object) {
    // A failed assertion here ends Tap but not the test that called it.
    const auto centre = Engine::EventSystem::ScreenCenter(object);
    ASSERT_TRUE(centre.has_value());
    scene->input().Push({Engine::PointerEvent::Type::Press, *centre});
    scene->input().Push({Engine::PointerEvent::Type::Release, *centre});
    Run(0.05);
  }
  std::string CountdownText() {
    return calendar()->countdown->text->gameObject()->GetComponent<Engine::Text>()->text;
  }

  RecordingNative native;
  std::unique_ptr<Engine::Scene> scene;
  Controller* c = nullptr;
};

// Walks one saved progress through fourteen launches. The offer moves on a day when a bit more
// than 24 hours have passed since the last one (25 or 30 h), starts again at day 1 after a longer
// gap (50 h) or after day 7, and is absent before that.
TEST_F(PromotionTest, EachLaunchOffersTheDayItsTimeCallsFor) {
  struct Visit {
    const char* what;
    double after;    // seconds since the previous launch
    int32_t day;     // day offered (0: the calendar is not offered)
    int32_t reward;  // coins the claim grants
  };
  // The order matters, since `after` counts from the row before and the stored progress builds up.
  // Exactly 60 s after the first launch is still too early, and one second more brings day 1.
  const std::vector<Visit> visits = {
      {"first launch", 0, 0, 0},
      {"one minute later", 60, 0, 0},
      {"61 s after the first", 1, 1, 50},
      {"30 h later: the next day", 30 * kHour, 2, 100},
      {"50 h later: the week starts again", 50 * kHour, 1, 50},
      {"day 2", 25 * kHour, 2, 100},
      {"day 3", 25 * kHour, 3, 150},
      {"day 4", 25 * kHour, 4, 200},
      {"day 5", 25 * kHour, 5, 300},
      {"day 6", 25 * kHour, 6, 500},
      {"day 7", 25 * kHour, 7, 1000},
      {"after day 7", 25 * kHour, 1, 50},
      {"the visit after that", 25 * kHour, 2, 100},
      {"an hour later, the same day", kHour, 0, 0},
  };
  double clock = kFirst;
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.what);
    clock += v.after;
    Launch(clock);
    if (v.after == 0) {
      // The first launch stores a time that makes a full day run out 60 s later: 1800000000 + 60 -
      // 86400 = 1799913660. At 60 s the distance is exactly 86400, which is not yet enough; at 61
      // s it is 86401 and the calendar opens.
      EXPECT_EQ(Storage::GetInt(Screens::Promotion::kTime), int32_t(kFirst) + 60 - 86400)
          << "due one minute after the first launch";
    }
    if (v.day == 0) {
      EXPECT_EQ(c->state, Controller::State::MENU);
      EXPECT_FALSE(calendar()->states.create);
      continue;
    }
    ASSERT_EQ(c->state, Controller::State::PROMOTION);
    EXPECT_EQ(calendar()->GetIndex(), v.day);
    EXPECT_EQ(Storage::GetInt(Screens::Promotion::kIndex), v.day);
    EXPECT_EQ(Storage::GetInt(Screens::Promotion::kTime), int32_t(clock));
    EXPECT_EQ(Storage::GetInt(Screens::Promotion::kCvDay), int32_t(clock))
        << "today's promotion day starts now";
    for (int32_t day = 1; day <= 7; ++day) {
      // With day 3 on offer, days 1 and 2 are complete, 3 is current and 4 to 7 are normal. When
      // the week starts again at day 1, the ticks of the earlier week must be gone.
      const State want = day < v.day    ? State::COMPLETE
                         : day == v.day ? State::CURRENT
                                        : State::NORMAL;
      EXPECT_EQ(States()[size_t(day - 1)], want) << "day " << day;
    }
    const int32_t coins = c->counter->values.currency;
    calendar()->OnClick();
    EXPECT_EQ(c->counter->values.currency, coins + v.reward);
    EXPECT_EQ(Storage::GetInt(Counter::kCurrency), coins + v.reward);
    EXPECT_EQ(States()[size_t(v.day - 1)], State::COMPLETE);
    // The coins are granted at the press, but the screen changes only later: 1.4 s is just short
    // of the 1.5 s animation, and the next 0.2 s crosses its end.
    Run(1.4);
    EXPECT_EQ(c->state, Controller::State::PROMOTION) << "the reward animation plays for 1.5 s";
    Run(0.2);
    EXPECT_EQ(c->state, Controller::State::MENU);
    EXPECT_EQ(native.Count("ShowAppRate"), 1);
    Run(1.2);
    EXPECT_FALSE(calendar()->states.create) << "the panel has left";
  }
  // The sum stops at the last launch that offered a day, with eight steps of 25 h. The final visit
  // an hour later offered nothing and so must not have moved the stored time.
  EXPECT_EQ(Storage::GetInt(Screens::Promotion::kTime),
            int32_t(kFirst + 61 + 30 * kHour + 50 * kHour + 8 * 25 * kHour));
}

TEST_F(PromotionTest, OnlyTodaysTileClaimsAndOnlyOnce) {
  Launch(kFirst);
  Launch(kFirst + 61);
  ASSERT_EQ(c->state, Controller::State::PROMOTION);
  const int32_t coins = c->counter->values.currency;
  Tap(calendar()->elements[3]->gameObject());  // day 4, a later day
  Tap(calendar()->elements[6]->gameObject());  // day 7
  EXPECT_EQ(c->counter->values.currency, coins);
  EXPECT_EQ(States()[3], State::NORMAL);

  Tap(calendar()->elements[0]->gameObject());  // today
  EXPECT_EQ(c->counter->values.currency, coins + 50);
  // Calls the handler directly, because the claim is expected to hide the button from the pointer.
  // Together with the tap below, this tries two more claims, and the coins must still be up by a
  // single reward of 50.
  calendar()->OnClick();  // the claim button after the claim
  Tap(calendar()->elements[0]->gameObject());
  EXPECT_EQ(c->counter->values.currency, coins + 50);
  EXPECT_FALSE(calendar()->buttons.claim->gameObject()->activeInHierarchy());
  EXPECT_TRUE(calendar()->elements[0]->complete->gameObject()->activeInHierarchy()) << "ticked";
  Run(2.0);
  EXPECT_EQ(c->state, Controller::State::MENU);
}

TEST_F(PromotionTest, TheClaimButtonPressesToday) {
  Launch(kFirst);
  Launch(kFirst + 61);
  const int32_t coins = c->counter->values.currency;
  Tap(calendar()->buttons.claim->gameObject());
  EXPECT_EQ(c->counter->values.currency, coins + 50);
  EXPECT_EQ(States()[0], State::COMPLETE);
}

TEST_F(PromotionTest, CountdownShowsWhatIsLeftOfTodayAndClosesWhenItEnds) {
  Launch(kFirst);
  Launch(kFirst + 61);
  ASSERT_EQ(c->state, Controller::State::PROMOTION);
  EXPECT_NE(CountdownText().find("23:59:5"), std::string::npos) << CountdownText();
  // Launch has already played 1.2 s, so that much is taken off the hour.
  Engine::Clock::Advance(kHour - 1.2);  // an hour on screen in all
  Run(0.05);
  EXPECT_NE(CountdownText().find("23:00:00"), std::string::npos) << CountdownText();
  const int32_t coins = c->counter->values.currency;
  // This brings the total to 24 hours, the whole length of the offer.
  Engine::Clock::Advance(23 * kHour);
  Run(0.05);
  EXPECT_NE(CountdownText().find("00:00:00"), std::string::npos) << CountdownText();
  EXPECT_EQ(c->state, Controller::State::MENU) << "today's offer is over: the calendar closes";
  EXPECT_EQ(c->counter->values.currency, coins) << "nothing was claimed";
}

TEST_F(PromotionTest, TheCloseButtonLeavesWithoutAReward) {
  Launch(kFirst);
  Launch(kFirst + 61);
  const int32_t coins = c->counter->values.currency;
  Tap(calendar()->buttons.close->gameObject());
  EXPECT_EQ(c->state, Controller::State::MENU) << "back in the menu before the panel has left";
  EXPECT_EQ(c->counter->values.currency, coins);
  EXPECT_EQ(native.Count("ShowAppRate"), 1);
  Run(1.1);
  EXPECT_FALSE(calendar()->states.create);
  // The day was offered: the next launch the same day offers nothing, a day later day 2.
  Launch(kFirst + 61 + kHour);
  EXPECT_EQ(c->state, Controller::State::MENU);
  // Day 2 follows although day 1 was closed unclaimed: being offered is what advances the week,
  // not being claimed.
  Launch(kFirst + 61 + 25 * kHour);
  EXPECT_EQ(calendar()->GetIndex(), 2);
}

// Under the calendar the ball and the starting grid wait on the road as in the menu.
TEST_F(PromotionTest, TheWaitingTrackStaysUnderTheCalendar) {
  Launch(kFirst);
  Launch(kFirst + 61);
  ASSERT_EQ(c->state, Controller::State::PROMOTION);
  // Twenty seconds give a ball without ground under it ample time to drop away from its resting
  // height of 0.5.
  Run(20.0);
  EXPECT_NEAR(c->character->gameObject()->transform().position().y, 0.5f, 0.01f);
  ASSERT_GT(c->elements.bot->Count(), 0);
  // The count above keeps this loop from passing on an empty list; bots that are not created are
  // left out of the height check.
  for (Node* bot : c->elements.bot->GetElements())
    if (bot->states.create) {
      EXPECT_NEAR(bot->gameObject()->transform().position().y, 0.5f, 0.01f);
    }
}

}  // namespace
}  // namespace Corvel::Application::Testing
