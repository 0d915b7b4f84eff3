// The daily calendar: which day each launch offers, the claim, the countdown and the ways out.
#include <functional>

#include "application/misc/DisplayPromotionCounter.h"
#include "application/misc/DisplayPromotionElement.h"
#include "application/popups/Quit.h"
#include "application/screens/Back.h"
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

// Each launch is claimed at once when the calendar offers a day. The first launch is at 08:00.
TEST_F(PromotionTest, EachCalendarDayOffersOneReward) {
  struct Visit {
    const char* what;
    double after;    // seconds since the previous launch
    int32_t day;     // day offered (0: the calendar is not offered)
    int32_t reward;  // coins the claim grants
  };
  const std::vector<Visit> visits = {
      {"first launch", 0, 0, 0},
      {"a second launch a minute later", 60, 1, 50},
      {"an hour later, the same day", kHour, 0, 0},
      {"the next morning, less than 24 h after the claim", 22.5 * kHour, 2, 100},
      {"exactly 24 h after that claim", 24 * kHour, 3, 150},
      {"a day left out: the week starts again", 48 * kHour, 1, 50},
      {"day 2", 24 * kHour, 2, 100},
      {"day 3", 24 * kHour, 3, 150},
      {"day 4", 24 * kHour, 4, 200},
      {"day 5", 24 * kHour, 5, 300},
      {"day 6", 24 * kHour, 6, 500},
      {"day 7", 24 * kHour, 7, 1000},
      {"after day 7", 24 * kHour, 1, 50},
      {"late that evening", 16.3 * kHour, 0, 0},
      {"just after midnight", 0.3 * kHour, 2, 100},
  };
  double clock = kFirst;
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.what);
    clock += v.after;
    Launch(clock);
    if (v.after == 0) {
      EXPECT_EQ(Storage::GetInt(Screens::Promotion::kTime), int32_t(kFirst) - 86400)
          << "the first launch dates the last claim a day back";
    }
    if (v.day == 0) {
      EXPECT_EQ(c->state, Controller::State::MENU);
      EXPECT_FALSE(calendar()->states.create);
      continue;
    }
    ASSERT_EQ(c->state, Controller::State::PROMOTION);
    EXPECT_EQ(calendar()->GetIndex(), v.day);
    const int32_t midnight = Screens::Promotion::DayOf(int32_t(clock)) * 86400;
    EXPECT_EQ(Storage::GetInt(Screens::Promotion::kCvDay), midnight) << "today began at midnight";
    for (int32_t day = 1; day <= 7; ++day) {
      const State want = day < v.day    ? State::COMPLETE
                         : day == v.day ? State::CURRENT
                                        : State::NORMAL;
      EXPECT_EQ(States()[size_t(day - 1)], want) << "day " << day;
    }
    const int32_t coins = c->counter->values.currency;
    calendar()->OnClick();
    EXPECT_EQ(c->counter->values.currency, coins + v.reward);
    EXPECT_EQ(Storage::GetInt(Counter::kCurrency), coins + v.reward);
    EXPECT_EQ(Storage::GetInt(Screens::Promotion::kIndex), v.day) << "booked with the claim";
    EXPECT_NEAR(Storage::GetInt(Screens::Promotion::kTime), clock, 2.0) << "the claim's time";
    EXPECT_EQ(States()[size_t(v.day - 1)], State::COMPLETE);
    Run(1.4);
    EXPECT_EQ(c->state, Controller::State::PROMOTION) << "the reward animation plays for 1.5 s";
    Run(0.2);
    EXPECT_EQ(c->state, Controller::State::MENU);
    EXPECT_EQ(native.Count("ShowAppRate"), 1);
    Run(1.2);
    EXPECT_FALSE(calendar()->states.create) << "the panel has left";
  }
}

// A day is booked only by its claim: closing the calendar, or quitting with it on screen, leaves
// today's reward waiting and today's tile unticked.
TEST_F(PromotionTest, AnUnclaimedDayStaysOpen) {
  struct Way {
    const char* what;
    std::function<void()> leave;
  };
  const std::vector<Way> ways = {
      {"close button", [&] { Tap(calendar()->buttons.close->gameObject()); }},
      {"back", [&] { Screens::GoBack(*c); }},
      {"the game quit with the calendar on screen", [] {}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Engine::Prefs::Instance().OpenInMemory();
    Launch(kFirst);
    Launch(kFirst + 2 * kHour);
    ASSERT_EQ(c->state, Controller::State::PROMOTION);
    const int32_t coins = c->counter->values.currency;
    way.leave();
    Run(1.2);
    EXPECT_EQ(c->counter->values.currency, coins);
    Launch(kFirst + 3 * kHour);  // the same day
    ASSERT_EQ(c->state, Controller::State::PROMOTION) << "today's reward is still waiting";
    EXPECT_EQ(calendar()->GetIndex(), 1);
    EXPECT_EQ(States()[0], State::CURRENT) << "not ticked";
    EXPECT_FALSE(calendar()->elements[0]->complete->gameObject()->activeInHierarchy());
    Tap(calendar()->elements[0]->gameObject());
    EXPECT_EQ(c->counter->values.currency, coins + 50);
  }
}

// The menu's calendar button opens the calendar at any time: today's reward when it is waiting,
// else the week so far with today ticked.
TEST_F(PromotionTest, TheMenuOpensTheCalendar) {
  Launch(kFirst);
  Screens::GoBack(*c);  // not the quit question: the first launch's menu
  c->popups.quit->Hide();
  Run(0.5);
  Tap(scene->Find("Canvas/Menu/other/BtnCalendar"));
  Run(1.2);
  ASSERT_EQ(c->state, Controller::State::PROMOTION);
  EXPECT_EQ(States()[0], State::CURRENT) << "day 1 can be claimed right away";
  calendar()->OnClick();
  Run(3.0);
  ASSERT_EQ(c->state, Controller::State::MENU);
  Tap(scene->Find("Canvas/Menu/other/BtnCalendar"));
  Run(1.2);
  ASSERT_EQ(c->state, Controller::State::PROMOTION);
  EXPECT_EQ(States()[0], State::COMPLETE) << "claimed today";
  EXPECT_EQ(States()[1], State::NORMAL);
  EXPECT_FALSE(calendar()->buttons.claim->gameObject()->activeInHierarchy());
  EXPECT_TRUE(calendar()->tomorrow->gameObject()->activeInHierarchy());
  const int32_t coins = c->counter->values.currency;
  Tap(calendar()->elements[0]->gameObject());
  EXPECT_EQ(c->counter->values.currency, coins);
  Screens::GoBack(*c);
  Run(1.2);
  EXPECT_EQ(c->state, Controller::State::MENU);
}

// Once the calendar has closed, the leaving panel lets a tap reach the menu: the race starts.
TEST_F(PromotionTest, ATapRightAfterTheCalendarClosesStartsTheRace) {
  for (int frames : {1, 10, 30, 59}) {
    SCOPED_TRACE(frames);
    Engine::Prefs::Instance().OpenInMemory();
    Launch(kFirst);
    Launch(kFirst + kHour);
    ASSERT_EQ(c->state, Controller::State::PROMOTION);
    calendar()->OnClose();
    ASSERT_EQ(c->state, Controller::State::MENU);
    RunFrames(*scene, frames);
    const glm::vec2 middle{float(scene->screenWidth) * 0.5f, float(scene->screenHeight) * 0.4f};
    scene->input().Push({Engine::PointerEvent::Type::Press, middle});
    scene->input().Push({Engine::PointerEvent::Type::Release, middle});
    Run(0.05);
    EXPECT_EQ(c->state, Controller::State::GAME);
  }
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

TEST_F(PromotionTest, CountdownShowsWhatIsLeftOfTodayAndClosesAtMidnight) {
  Launch(kFirst);
  Launch(kFirst + 61);  // 08:01:01
  ASSERT_EQ(c->state, Controller::State::PROMOTION);
  EXPECT_NE(CountdownText().find("15:58:5"), std::string::npos) << CountdownText();
  Engine::Clock::Advance(kHour - 1.2);  // an hour on screen in all: 09:01:01
  Run(0.05);
  EXPECT_NE(CountdownText().find("14:58:59"), std::string::npos) << CountdownText();
  const int32_t coins = c->counter->values.currency;
  Engine::Clock::Advance(14 * kHour + 58 * 60 + 59 - 0.05);
  Run(0.05);
  EXPECT_NE(CountdownText().find("00:00:00"), std::string::npos) << CountdownText();
  EXPECT_EQ(c->state, Controller::State::MENU) << "today is over: the calendar closes";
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
