/*
 * Turns moments of the game into plain event values and sends nothing itself. A screen has one key
 * for being shown and one for its clicks, and the type string tells the clicks apart. Numbers pass
 * through one helper and video results through another, so their spelling stays the same across
 * events. The functions share no state, so they can be called in any order.
 */
#include "platform/AnalyticsEvents.h"

namespace Corvel::Platform {

namespace {
using Report = AnalyticsEvents::Report;
using Um = AnalyticsEvents::Um;

std::string Number(int32_t value) { return std::to_string(value); }
// The enumerator's own number becomes the type, so STORE gives "3". Renumbering Entrance would
// change what is reported.
std::string Type(AnalyticsEvents::Entrance entrance) {
  return Number(static_cast<int32_t>(entrance));
}
}  // namespace

std::string AnalyticsEvents::VideoRemark(bool watched) { return watched ? "1" : "2"; }

Report AnalyticsEvents::HomepageShow() { return {"homepage_show", "", ""}; }
// The clicks of this screen share one key and differ only in type, here "1" to "9". A new button
// needs an unused number, or its clicks would be counted together with another button's.
Report AnalyticsEvents::HomepagePlay() { return {"homepage_click", "1", ""}; }
Report AnalyticsEvents::HomepageRate() { return {"homepage_click", "2", ""}; }
Report AnalyticsEvents::HomepageMore() { return {"homepage_click", "3", ""}; }
Report AnalyticsEvents::HomepageSound() { return {"homepage_click", "4", ""}; }
Report AnalyticsEvents::HomepageStore() { return {"homepage_click", "5", ""}; }
Report AnalyticsEvents::HomepageLeaderboard() { return {"homepage_click", "6", ""}; }
Report AnalyticsEvents::HomepageSocial() { return {"homepage_click", "7", ""}; }
Report AnalyticsEvents::HomepageEndless() { return {"homepage_click", "8", ""}; }
Report AnalyticsEvents::HomepageDaily() { return {"homepage_click", "9", ""}; }

Report AnalyticsEvents::EndgameShow() { return {"endgamepage_show", "", ""}; }
// Types start at "0" here, not at "1" as on the menu screen. A type has meaning only together with
// its key: "6" is the start button here but the leaderboard there.
Report AnalyticsEvents::EndgameRestart() { return {"endgamepage_click", "0", ""}; }
Report AnalyticsEvents::EndgameVideo(bool watched) {
  return {"endgamepage_click", "1", VideoRemark(watched)};
}
Report AnalyticsEvents::EndgameRate() { return {"endgamepage_click", "2", ""}; }
Report AnalyticsEvents::EndgameMore() { return {"endgamepage_click", "3", ""}; }
Report AnalyticsEvents::EndgameSound() { return {"endgamepage_click", "4", ""}; }
Report AnalyticsEvents::EndgameStore() { return {"endgamepage_click", "5", ""}; }
Report AnalyticsEvents::EndgameStart() { return {"endgamepage_click", "6", ""}; }

Report AnalyticsEvents::ReviveShow() { return {"revivepage_show", "", ""}; }
Report AnalyticsEvents::ReviveClose() { return {"revivepage_click", "1", ""}; }
Report AnalyticsEvents::ReviveVideo(bool watched) {
  return {"revivepage_click", "2", VideoRemark(watched)};
}
// The types of this screen go from "2" to "4"; no function here builds a "3".
Report AnalyticsEvents::ReviveCoins() { return {"revivepage_click", "4", ""}; }

Report AnalyticsEvents::ShopShow() { return {"shop_show", "", ""}; }
Report AnalyticsEvents::ShopVideoWatched() { return {"shop_click", "1", ""}; }
Report AnalyticsEvents::ShopElement(int32_t index) {
  // The remark is the element's offset from 1000, so index 1003 gives "3". An index below 1000
  // would give a negative number.
  return {"shop_click", "5", Number(index - 1000)};
}

Report AnalyticsEvents::VideoEntranceShow(Entrance entrance) {
  return {"video_entrance_show", Type(entrance), ""};
}
Report AnalyticsEvents::VideoEntranceClick(Entrance entrance, bool watched) {
  return {"video_entrance_click", Type(entrance), VideoRemark(watched)};
}

// Uses the same "1" and "2" as a video remark, but they stand in the type field and the remark
// stays empty.
Report AnalyticsEvents::GameOver(bool revive) { return {"game_over", revive ? "1" : "2", ""}; }

Um AnalyticsEvents::Normal(int32_t level) { return {"Normal", Number(level)}; }
Um AnalyticsEvents::Endless() { return {"Endless", "endless"}; }
Um AnalyticsEvents::PassLv(int32_t level) { return {"PassLv", Number(level)}; }
Um AnalyticsEvents::GameLose(int32_t level) { return {"GameLose", Number(level)}; }
Um AnalyticsEvents::GameLoseEndless(int32_t level) { return {"GameLoseEndless", Number(level)}; }
Um AnalyticsEvents::Daily(int32_t date) { return {"Daily", Number(date)}; }
Um AnalyticsEvents::DailyWin(int32_t date) { return {"DailyWin", Number(date)}; }
Um AnalyticsEvents::DailyLose(int32_t date) { return {"DailyLose", Number(date)}; }
Um AnalyticsEvents::CoinRevive(int32_t level) { return {"CoinRevive", Number(level)}; }
Um AnalyticsEvents::VideoRevive(int32_t level) { return {"VideoRevive", Number(level)}; }

}  // namespace Corvel::Platform
