// What reaches the native side for each analytics event and each outward call: the method name
// and the exact argument strings.
#include <functional>
#include <string>
#include <vector>

#include "NativeFixture.h"
#include "platform/AnalyticsEvents.h"

namespace Corvel::Platform::Testing {
namespace {

using E = AnalyticsEvents;
using Entrance = AnalyticsEvents::Entrance;

// Adds nothing to the fixture; it gives these tests their own suite name. They act through Ads()
// and read the recorded native calls from the calls list.
class AnalyticsCallsTest : public NativeFixture {};

// An event is built by its factory and sent as exactly three strings: key, type and remark. A part
// that does not apply is sent as an empty string, so the native side receives the same number of
// arguments for each event.
TEST_F(AnalyticsCallsTest, ReportEventsCarryKeyTypeAndRemark) {
  struct Case {
    E::Report event;
    std::vector<std::string> args;
  };
  // A flag is written as "1" for true and "2" for false, in the remark for the video events but in
  // the type for GameOver. ShopElement sends the id less 1000, so 1017 becomes "17". Entrances
  // count from 1: REVIVE, FINISH, STORE. The numbers are a contract with the receiver, gaps
  // included, such as ReviveCoins being 4 straight after 2.
  const std::vector<Case> cases = {
      {E::HomepageShow(), {"homepage_show", "", ""}},
      {E::HomepagePlay(), {"homepage_click", "1", ""}},
      {E::HomepageRate(), {"homepage_click", "2", ""}},
      {E::HomepageMore(), {"homepage_click", "3", ""}},
      {E::HomepageSound(), {"homepage_click", "4", ""}},
      {E::HomepageStore(), {"homepage_click", "5", ""}},
      {E::HomepageLeaderboard(), {"homepage_click", "6", ""}},
      {E::HomepageSocial(), {"homepage_click", "7", ""}},
      {E::HomepageEndless(), {"homepage_click", "8", ""}},
      {E::HomepageDaily(), {"homepage_click", "9", ""}},
      {E::EndgameShow(), {"endgamepage_show", "", ""}},
      {E::EndgameRestart(), {"endgamepage_click", "0", ""}},
      {E::EndgameVideo(true), {"endgamepage_click", "1", "1"}},
      {E::EndgameVideo(false), {"endgamepage_click", "1", "2"}},
      {E::EndgameRate(), {"endgamepage_click", "2", ""}},
      {E::EndgameMore(), {"endgamepage_click", "3", ""}},
      {E::EndgameSound(), {"endgamepage_click", "4", ""}},
      {E::EndgameStore(), {"endgamepage_click", "5", ""}},
      {E::EndgameStart(), {"endgamepage_click", "6", ""}},
      {E::ReviveShow(), {"revivepage_show", "", ""}},
      {E::ReviveClose(), {"revivepage_click", "1", ""}},
      {E::ReviveVideo(true), {"revivepage_click", "2", "1"}},
      {E::ReviveVideo(false), {"revivepage_click", "2", "2"}},
      {E::ReviveCoins(), {"revivepage_click", "4", ""}},
      {E::ShopShow(), {"shop_show", "", ""}},
      {E::ShopVideoWatched(), {"shop_click", "1", ""}},
      {E::ShopElement(1000), {"shop_click", "5", "0"}},
      {E::ShopElement(1017), {"shop_click", "5", "17"}},
      {E::VideoEntranceShow(Entrance::REVIVE), {"video_entrance_show", "1", ""}},
      {E::VideoEntranceShow(Entrance::FINISH), {"video_entrance_show", "2", ""}},
      {E::VideoEntranceShow(Entrance::STORE), {"video_entrance_show", "3", ""}},
      {E::VideoEntranceClick(Entrance::REVIVE, true), {"video_entrance_click", "1", "1"}},
      {E::VideoEntranceClick(Entrance::FINISH, false), {"video_entrance_click", "2", "2"}},
      {E::VideoEntranceClick(Entrance::STORE, true), {"video_entrance_click", "3", "1"}},
      {E::GameOver(true), {"game_over", "1", ""}},
      {E::GameOver(false), {"game_over", "2", ""}},
  };
  for (const Case& c : cases) {
    // The list grows with each call, so it is emptied per row. Comparing it whole then also
    // catches an event sent twice.
    calls.clear();
    Ads().ReportEvent(c.event);
    EXPECT_EQ(calls, (std::vector<NativeCall>{{"ReportEvent", c.args}}));
  }
  calls.clear();
  // The overload taking plain strings must give the same native call as the HomepagePlay event
  // above.
  Ads().ReportEvent("homepage_click", "1", "");
  EXPECT_EQ(calls, (std::vector<NativeCall>{{"ReportEvent", {"homepage_click", "1", ""}}}));
}

// These events go through a separate native method with two strings, the key and a label, and no
// remark.
TEST_F(AnalyticsCallsTest, UmEventsCarryKeyAndLabel) {
  struct Case {
    E::Um event;
    std::vector<std::string> args;
  };
  // Numbers are written as plain decimals, so 20270115 arrives with all its digits. Endless has
  // the fixed label "endless", while GameLoseEndless carries a number.
  const std::vector<Case> cases = {
      {E::Normal(0), {"Normal", "0"}},
      {E::Normal(12), {"Normal", "12"}},
      {E::Endless(), {"Endless", "endless"}},
      {E::PassLv(3), {"PassLv", "3"}},
      {E::GameLose(7), {"GameLose", "7"}},
      {E::GameLoseEndless(5), {"GameLoseEndless", "5"}},
      {E::CoinRevive(1), {"CoinRevive", "1"}},
      {E::VideoRevive(42), {"VideoRevive", "42"}},
      {E::Daily(20270115), {"Daily", "20270115"}},
      {E::DailyWin(20270115), {"DailyWin", "20270115"}},
      {E::DailyLose(20270116), {"DailyLose", "20270116"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    Ads().UmEvent(c.event);
    EXPECT_EQ(calls, (std::vector<NativeCall>{{"UmEvent", c.args}}));
  }
}

// Some native names differ from the C++ ones: Rate calls ShowRate, IsLowMem calls IsLow and
// CopyToClipboard calls CopyTextToClipboard. Renaming a C++ method must not change the string
// sent.
TEST_F(AnalyticsCallsTest, OutwardCallsUseTheirNativeMethods) {
  struct Case {
    const char* name;
    // Takes the manager as an argument, so a row is not tied to one instance and the loop passes
    // in the current one.
    std::function<void(AdsManager&)> call;
    NativeCall expected;
  };
  const std::vector<Case> cases = {
      {"ShowMoreGame", [](AdsManager& a) { a.ShowMoreGame(); }, {"ShowMoreGame", {}}},
      {"Rate", [](AdsManager& a) { a.Rate(); }, {"ShowRate", {}}},
      {"ShowAppRate", [](AdsManager& a) { a.ShowAppRate(); }, {"ShowAppRate", {}}},
      {"OpenFacebook", [](AdsManager& a) { a.OpenFacebook(); }, {"OpenFacebook", {}}},
      {"ShowDlVideo", [](AdsManager& a) { a.ShowDlVideo(); }, {"ShowDlVideo", {}}},
      {"HideDlVideo", [](AdsManager& a) { a.HideDlVideo(); }, {"HideDlVideo", {}}},
      {"IsLowMem", [](AdsManager& a) { a.IsLowMem(); }, {"IsLow", {}}},
      {"CopyToClipboard",
       [](AdsManager& a) { a.CopyToClipboard("ab=c"); },
       {"CopyTextToClipboard", {"ab=c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    c.call(Ads());
    EXPECT_EQ(calls, std::vector<NativeCall>{c.expected});
  }
}

TEST_F(AnalyticsCallsTest, BannerScoreAndLeaderboardNeverReachTheNativeClass) {
  Ads().ShowBanner();
  Ads().HideBanner();
  Ads().UploadScore(0, 100);
  Ads().ShowLeaderboard();
  // One check after all four calls is enough, since any of them getting through would leave an
  // entry in the list.
  EXPECT_TRUE(calls.empty());
}

TEST_F(AnalyticsCallsTest, MoreGamesFlagIsSetByMoreGamesAndRateOnly) {
  struct Case {
    const char* name;
    std::function<void(AdsManager&)> call;
    bool sets;
  };
  const std::vector<Case> cases = {
      {"ShowMoreGame", [](AdsManager& a) { a.ShowMoreGame(); }, true},
      {"Rate", [](AdsManager& a) { a.Rate(); }, true},
      {"ShowAppRate", [](AdsManager& a) { a.ShowAppRate(); }, false},
      {"OpenFacebook", [](AdsManager& a) { a.OpenFacebook(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag stays set once raised. Without this Reset the ShowAppRate row would begin with the
    // true left by Rate, and the check before the call would fail.
    AdsManager::Reset();
    EXPECT_FALSE(Ads().HasShowMoreGame());
    // Ads() is asked again after the Reset instead of keeping a reference from before it.
    c.call(Ads());
    EXPECT_EQ(Ads().HasShowMoreGame(), c.sets);
  }
}

TEST_F(AnalyticsCallsTest, StandInKeepsWhatThePhoneWouldShow) {
  Ads().ShowDlVideo();
  EXPECT_TRUE(native->dlVideoShown());
  Ads().HideDlVideo();
  EXPECT_FALSE(native->dlVideoShown());
  Ads().CopyToClipboard("code 42");
  EXPECT_EQ(native->clipboard(), "code 42");
  EXPECT_FALSE(Ads().IsLowMem());
  // Changed after a first query, so the second answer shows that IsLowMem asks the native side
  // again and does not keep the earlier result.
  native->lowMemory = true;
  EXPECT_TRUE(Ads().IsLowMem());
}

// The method name is a valid one, so the class name alone causes the refusal. The call returns
// false and is not recorded either.
TEST_F(AnalyticsCallsTest, CallsToAnotherNativeClassAreRefused) {
  EXPECT_FALSE(native->CallStatic("com.example.Other", "IsLow", {}));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace Corvel::Platform::Testing
