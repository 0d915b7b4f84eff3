/*
 * Passes requests for videos, links, analytics and device queries to the native class, and the
 * leaderboard request to Services. The rewarded video is the one exchange with a later answer:
 * ShowRewardedVideo stores the completion in `success`, and whichever callback arrives next goes
 * through Answer, which empties that slot and reports true or false. The banner methods, the
 * interstitial callbacks and UploadScore do nothing.
 */
#include "platform/AdsManager.h"

#include <utility>

#include "platform/NativeClass.h"
#include "platform/Services.h"

namespace Corvel::Platform {

std::unique_ptr<AdsManager> AdsManager::instance;

namespace {
NativeClass Native() { return NativeClass(AdsManager::kNativeClass); }
}  // namespace

AdsManager& AdsManager::Instance() {
  if (!instance) instance.reset(new AdsManager());
  return *instance;
}

void AdsManager::Reset() { instance.reset(); }

void AdsManager::ShowRewardedVideo(Completion completion) {
  // Stored before the native call, so an answer arriving while that call is still running already
  // finds its completion.
  success = std::move(completion);
  Native().CallStatic("ShowAdVideo");
}

// The request is taken off before its completion runs, so a completion that asks for another
// video leaves that new request pending for the next answer instead of losing it.
void AdsManager::Answer(bool watched) {
  // An answer with no request pending, such as a second message for the same video, ends here.
  if (!success) return;
  Completion completion = std::move(success);
  // A moved-from std::function has an unspecified value, so this assignment is what makes
  // Pending() false before the completion runs.
  success = nullptr;
  completion(watched);
}

void AdsManager::RewardedVideoCallBackSucc() { Answer(true); }

void AdsManager::RewardedVideoCallBackFail() { Answer(false); }

// Without an installed native side this is false, the same answer as for a video that is not
// ready.
bool AdsManager::IsReadyRewardedVideo() { return Native().CallStaticBool("IsAdVideoEnable"); }

void AdsManager::ShowInterstitial(Completion completion) {
  if (completion) completion(true);
}

void AdsManager::InterstitialCallBackSucc() {}

void AdsManager::InterstitialCallBackFail() {}

void AdsManager::ShowBanner() {}

void AdsManager::HideBanner() {}

void AdsManager::ShowMoreGame() {
  hasShowMg = true;
  Native().CallStatic("ShowMoreGame");
}

bool AdsManager::HasShowMoreGame() const { return hasShowMg; }

void AdsManager::Rate() {
  hasShowMg = true;
  Native().CallStatic("ShowRate");
}

void AdsManager::ShowAppRate() { Native().CallStatic("ShowAppRate"); }

void AdsManager::OpenFacebook() { Native().CallStatic("OpenFacebook"); }

void AdsManager::ShowLeaderboard() { Services::ShowLeaderboards(); }

void AdsManager::UploadScore(int, int) {}

void AdsManager::ShowDlVideo() { Native().CallStatic("ShowDlVideo"); }

void AdsManager::HideDlVideo() { Native().CallStatic("HideDlVideo"); }

void AdsManager::ReportEvent(const std::string& key, const std::string& type,
                             const std::string& remark) {
  Native().CallStatic("ReportEvent", {key, type, remark});
}

void AdsManager::ReportEvent(const AnalyticsEvents::Report& event) {
  ReportEvent(event.key, event.type, event.remark);
}

void AdsManager::UmEvent(const std::string& key, const std::string& label) {
  Native().CallStatic("UmEvent", {key, label});
}

void AdsManager::UmEvent(const AnalyticsEvents::Um& event) { UmEvent(event.key, event.label); }

bool AdsManager::IsLowMem() { return Native().CallStaticBool("IsLow"); }

void AdsManager::CopyToClipboard(const std::string& text) {
  Native().CallStatic("CopyTextToClipboard", {text});
}

}  // namespace Corvel::Platform
