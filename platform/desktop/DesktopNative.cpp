/*
 * Answers native calls by method name and plays the pretend rewarded video. A video request runs
 * from CallStatic to PlayVideo, whose tween sequence drives the overlay and at its end sends the
 * result through Deliver to the scene's OcMessage. The handle video_ marks a video in progress: it
 * blocks a second one and lets the destructor cancel the answer.
 */
#include "platform/desktop/DesktopNative.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "platform/AdsManager.h"
#include "platform/Media.h"
#include "platform/OcMessage.h"

namespace Corvel::Platform::Desktop {

namespace {
// Builds the log line: method ReportEvent with arguments a and b gives native: ReportEvent("a",
// "b"). Quotes inside an argument are not escaped.
std::string Describe(const std::string& method, const std::vector<std::string>& args) {
  std::string line = "native: " + method + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) line += ", ";
    line += "\"" + args[i] + "\"";
  }
  return line + ")";
}
}  // namespace

DesktopNative::DesktopNative(Engine::Scene& scene) : scene_(scene), overlay_(scene) {}

DesktopNative::~DesktopNative() {
  // The pending answer calls back into this object; it must not outlive it.
  if (video_) video_->Kill();
  overlay_.Hide();
}

std::optional<DesktopNative::VideoResult> DesktopNative::ParseVideoResult(std::string_view text) {
  if (text == "ok") return VideoResult::OK;
  if (text == "fail") return VideoResult::FAIL;
  return std::nullopt;
}

bool DesktopNative::CallStatic(const std::string& className, const std::string& method,
                               const std::vector<std::string>& args) {
  if (className != AdsManager::kNativeClass) {
    Engine::Log::Warn("native: no class \"" + className + "\" (method \"" + method + "\")");
    return false;
  }
  Engine::Log::Debug(Describe(method, args));
  // Runs before the method is acted on, so the observer also sees unknown methods and video
  // requests made during a video. Calls to another class have already returned and never get here.
  if (observer_) observer_(method, args);

  if (method == "ShowAdVideo") {
    PlayVideo();
  } else if (method == "IsAdVideoEnable") {
    return videoResult_ == VideoResult::OK;
  } else if (method == "IsLow") {
    return lowMemory;
  } else if (method == "ShowDlVideo") {
    dlVideoShown_ = true;
  } else if (method == "HideDlVideo") {
    dlVideoShown_ = false;
  } else if (method == "OpenFacebook") {
    // The phone shows the game's social page; here it is the same page the settings popup opens.
    Media::OpenFacebook();
  } else if (method == "CopyTextToClipboard") {
    // A call without arguments empties the clipboard text.
    clipboard_ = args.empty() ? std::string() : args.front();
  } else if (method != "ShowMoreGame" && method != "ShowRate" && method != "ShowAppRate" &&
             method != "ReportEvent" && method != "UmEvent") {
    Engine::Log::Warn("native: unknown method \"" + method + "\"");
  }
  // Reached by the methods that have no result as well as by unknown ones, so false here does not
  // signal a failure.
  return false;
}

bool DesktopNative::VideoShowing() const { return video_ && video_->IsActive(); }

void DesktopNative::PlayVideo() {
  if (VideoShowing()) {
    Engine::Log::Debug("native: a video is already playing; it answers this request too");
    return;
  }
  Engine::TweenManager& tweens = scene_.tweens();
  // Must be set before the tween is made, because the tween reads its starting value from
  // remaining_ and runs it down to 0.
  remaining_ = videoSeconds;
  overlay_.Show(remaining_);
  Engine::TweenPtr clock = tweens.To([this] { return remaining_; },
                                     [this](float left) {
                                       remaining_ = left;
                                       overlay_.SetRemaining(left);
                                     },
                                     0.0f, videoSeconds);
  // Linear keeps the countdown in step with the clock: 2 seconds into a 5 second video, 3 are
  // left. Another ease would make the seconds uneven.
  clock->SetEase(Engine::Ease::Linear);
  video_ = tweens.Sequence();
  video_->SetId("native.video").SetTarget(this);
  video_->Append(clock);
  video_->AppendCallback([this] {
    // The video is over before its answer goes out, so a completion that asks for another video
    // starts a new one.
    video_.reset();
    overlay_.Hide();
    // The result is read when the video ends, so SetVideoResult during playback still changes the
    // answer.
    const char* message = videoResult_ == VideoResult::OK ? "videoCallBack" : "videoCallBackFail";
    if (!Deliver(message))
      Engine::Log::Warn(std::string("native: no receiver for \"") + message + "\"");
  });
}

// The receiver is looked up for each message and no pointer is kept, so one that was replaced or
// deactivated is not called by mistake.
bool DesktopNative::Deliver(std::string_view message) {
  OcMessage* receiver = OcMessage::Find(scene_);
  if (!receiver) return false;
  return receiver->Receive(message);
}

}  // namespace Corvel::Platform::Desktop
