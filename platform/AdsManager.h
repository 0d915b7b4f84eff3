#pragma once
// The game's one way to the phone's native side: rewarded videos, analytics events, rating and
// other outward links, the promotional video on the finish screen and a few device queries. Every
// call goes to a fresh handle of the native class "com.cv.tarvo.AdManager" and never waits; the
// answers of a rewarded video come back later as messages to the OcMessage receiver.
//
// Rewarded videos: ShowRewardedVideo keeps only the latest completion. Exactly one answer
// (watched or not) reaches it, on the first video message after the request; a request made while
// another is pending replaces it, and the earlier completion is never called.
#include <functional>
#include <memory>
#include <string>

#include "platform/AnalyticsEvents.h"

namespace Corvel::Platform {

class AdsManager {
 public:
  using Completion = std::function<void(bool)>;

  static constexpr const char* kNativeClass = "com.cv.tarvo.AdManager";

  // The singleton, made on first use.
  static AdsManager& Instance();
  // Forgets the singleton (pending completion, more-games flag); the next Instance() makes a
  // fresh one. For a new run in the same process and for tests.
  static void Reset();

  void ShowRewardedVideo(Completion completion);
  void RewardedVideoCallBackSucc();
  void RewardedVideoCallBackFail();
  bool IsReadyRewardedVideo();

  // No interstitial is ever shown: the completion (if any) hears true at once.
  void ShowInterstitial(Completion completion);
  void InterstitialCallBackSucc();
  void InterstitialCallBackFail();

  void ShowBanner();
  void HideBanner();

  void ShowMoreGame();
  bool HasShowMoreGame() const;
  void Rate();
  void ShowAppRate();
  void OpenFacebook();
  void ShowLeaderboard();
  void UploadScore(int index, int score);

  void ShowDlVideo();
  void HideDlVideo();

  void ReportEvent(const std::string& key, const std::string& type, const std::string& remark);
  void ReportEvent(const AnalyticsEvents::Report& event);
  void UmEvent(const std::string& key, const std::string& label);
  void UmEvent(const AnalyticsEvents::Um& event);

  bool IsLowMem();
  void CopyToClipboard(const std::string& text);

  // A rewarded-video request is waiting for its answer.
  bool Pending() const { return static_cast<bool>(success); }

  Completion success;      // the rewarded-video request waiting for its result
  bool hasShowMg = false;  // ShowMoreGame or Rate was called in this process

 private:
  AdsManager() = default;
  void Answer(bool watched);

  static std::unique_ptr<AdsManager> instance;
};

}  // namespace Corvel::Platform
