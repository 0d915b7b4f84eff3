#pragma once
// The desktop stand-in for the phone's native side. It answers the game as a phone would, sends
// nothing anywhere, and reports every call it receives to an observer (the command line writes
// them to its trace) and to the log.
//
// Rewarded video: "ShowAdVideo" plays a pretend video of videoSeconds and then sends
// "videoCallBack", or "videoCallBackFail" when the video result is set to fail, to the scene's
// OcMessage receiver. While it plays, a full-window overlay (VideoOverlay) counts the seconds
// down and takes every pointer input, as a phone's video player covers the game. Only one video
// plays at a time: a request while one is playing is recorded and otherwise ignored, the playing
// video answers for both. The wait is a tween on the scene's clock, which runs on scaled game
// time: it is the game's one timer, a headless run then answers on a reproducible frame, and the
// game never stops time (its slowest scale is one half, so the answer at worst takes twice as
// long).
//
// The stand-in draws into the scene it is given, which must outlive it.
//
// Queries: "IsAdVideoEnable" answers true unless the video result is fail; "IsLow" answers
// lowMemory. Clipboard text is kept in clipboard(); "ShowDlVideo" / "HideDlVideo" toggle
// dlVideoShown(). "OpenFacebook" opens the game's social page through Media, as the settings
// popup's link does.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"
#include "platform/NativeSide.h"
#include "platform/desktop/VideoOverlay.h"

namespace Engine {
class Scene;
}

namespace Corvel::Platform::Desktop {

class DesktopNative : public NativeSide {
 public:
  using Observer =
      std::function<void(const std::string& method, const std::vector<std::string>& args)>;
  enum class VideoResult { OK, FAIL };

  explicit DesktopNative(Engine::Scene& scene);
  ~DesktopNative() override;
  DesktopNative(const DesktopNative&) = delete;
  DesktopNative& operator=(const DesktopNative&) = delete;

  // "ok" or "fail" (the command line's --video-result); nothing for any other text.
  static std::optional<VideoResult> ParseVideoResult(std::string_view text);

  bool CallStatic(const std::string& className, const std::string& method,
                  const std::vector<std::string>& args) override;

  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  void SetVideoResult(VideoResult result) { videoResult_ = result; }
  VideoResult videoResult() const { return videoResult_; }

  // Sends a message by name to the scene's OcMessage receiver, as the phone does. False when the
  // scene has no active receiver or the receiver does not know the message.
  bool Deliver(std::string_view message);

  // A pretend video is playing (its answer is still to come).
  bool VideoShowing() const;
  bool dlVideoShown() const { return dlVideoShown_; }
  const VideoOverlay& overlay() const { return overlay_; }
  const std::string& clipboard() const { return clipboard_; }

  static constexpr float kDefaultVideoSeconds = 5.0f;
  // Length of a pretend video in seconds of game time.
  float videoSeconds = kDefaultVideoSeconds;
  bool lowMemory = false;

 private:
  void PlayVideo();

  Engine::Scene& scene_;
  Observer observer_;
  VideoResult videoResult_ = VideoResult::OK;
  Engine::TweenPtr video_;
  VideoOverlay overlay_;
  float remaining_ = 0.0f;  // seconds left of the video playing
  bool dlVideoShown_ = false;
  std::string clipboard_;
};

}  // namespace Corvel::Platform::Desktop
