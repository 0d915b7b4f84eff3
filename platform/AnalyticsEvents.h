#pragma once
// Every analytics event the game sends, by the moment it is sent. Screens build the event here
// and hand it to AdsManager::ReportEvent / UmEvent, so a key or type string is written once.
//
// A "report" event carries (key, type, remark), an empty field being an empty string; a "um"
// event carries (key, label). A video result remark is "1" when the video was watched and "2"
// when it was not.
#include <cstdint>
#include <string>

namespace Corvel::Platform {

class AnalyticsEvents {
 public:
  struct Report {
    std::string key;
    std::string type;
    std::string remark;
    bool operator==(const Report&) const = default;
  };
  struct Um {
    std::string key;
    std::string label;
    bool operator==(const Um&) const = default;
  };

  // Where a rewarded video was offered; the number is the event's type.
  enum class Entrance : int32_t { REVIVE = 1, FINISH = 2, STORE = 3 };

  // Menu screen.
  static Report HomepageShow();
  static Report HomepagePlay();
  static Report HomepageRate();
  static Report HomepageMore();
  static Report HomepageSound();
  static Report HomepageStore();
  static Report HomepageLeaderboard();
  static Report HomepageSocial();
  static Report HomepageEndless();
  static Report HomepageDaily();

  // Finish screen.
  static Report EndgameShow();
  static Report EndgameRestart();
  static Report EndgameVideo(bool watched);
  static Report EndgameRate();
  static Report EndgameMore();
  static Report EndgameSound();
  static Report EndgameStore();
  static Report EndgameStart();

  // Revive screen.
  static Report ReviveShow();
  static Report ReviveClose();
  static Report ReviveVideo(bool watched);
  static Report ReviveCoins();

  // Store and coin gift popup. `index` is the store element's Index (1000 and up).
  static Report ShopShow();
  static Report ShopVideoWatched();
  static Report ShopElement(int32_t index);

  // The video offers on the revive, finish and store screens.
  static Report VideoEntranceShow(Entrance entrance);
  static Report VideoEntranceClick(Entrance entrance, bool watched);

  // The player's ball was destroyed; `revive` when the revive screen follows.
  static Report GameOver(bool revive);

  // Outcome reports; `level` is Counter.values.track.current.
  static Um Normal(int32_t level);
  static Um Endless();
  static Um PassLv(int32_t level);
  static Um GameLose(int32_t level);
  static Um GameLoseEndless(int32_t level);
  // The daily challenge; `date` is the day's date as YYYYMMDD.
  static Um Daily(int32_t date);
  static Um DailyWin(int32_t date);
  static Um DailyLose(int32_t date);
  static Um CoinRevive(int32_t level);
  static Um VideoRevive(int32_t level);

  // "1" for a watched video, "2" otherwise.
  static std::string VideoRemark(bool watched);
};

}  // namespace Corvel::Platform
