#pragma once
// What the desktop stand-in shows while a pretend rewarded video plays, as a phone's video player
// would: a dark layer over the whole window, above every canvas of the game, with a video sign,
// the seconds left and a bar running out. The layer is a pointer target, so every press, drag and
// click lands on it and nothing of the game underneath can be touched until the video is over.
//
// The objects are made at the scene root on the first Show and kept (inactive) between videos.
#include <string>

namespace Engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace Engine

namespace Corvel::Platform::Desktop {

class VideoOverlay {
 public:
  static constexpr const char* kObjectName = "VideoOverlay";
  // Above every canvas the game makes.
  static constexpr int kSortingOrder = 1000;

  explicit VideoOverlay(Engine::Scene& scene) : scene_(scene) {}

  void Show(double seconds);
  // Seconds left of the video: the countdown shows them rounded up, the bar their share.
  void SetRemaining(double seconds);
  void Hide();

  bool shown() const;
  // The countdown as drawn (empty before the first Show).
  std::string countdownText() const;
  Engine::GameObject* root() const { return root_; }

 private:
  void Build();

  Engine::Scene& scene_;
  Engine::GameObject* root_ = nullptr;
  Engine::Text* countdown_ = nullptr;
  Engine::Image* bar_ = nullptr;
  double length_ = 0.0;
};

}  // namespace Corvel::Platform::Desktop
