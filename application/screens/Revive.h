#pragma once
// The revive offer after a crash: for five seconds (a number counting down on a turning circle)
// the player may watch a video or pay 50, 70 or 90 coins (first, second, third revive of the run)
// to go on, or give up; the countdown running out gives up too. A revive returns to the race,
// swings the camera 50 units back along the track and puts the ball down there, briefly
// invulnerable.
#include <cstdint>
#include <string>

#include "framework/app/Screen.h"

namespace Engine {
class AudioSource;
}
namespace Corvel::Entities {
class Button;
class Text;
}  // namespace Corvel::Entities

namespace Corvel::Application::Screens {

class Revive : public Screen {
 public:
  struct Buttons {
    Corvel::Entities::Button* action = nullptr;  // watch a video
    Corvel::Entities::Button* close = nullptr;   // give up
    Corvel::Entities::Button* revive = nullptr;  // pay coins
  };
  struct Texts {
    Corvel::Entities::Text* text = nullptr;        // caption
    Corvel::Entities::Text* reviveCost = nullptr;  // price, "^1"
  };

  static constexpr int32_t kCountDown = 5;
  // How far behind its former position the camera comes back down.
  static constexpr double kCameraBack = 50.0;

  // The price of a revive after `used` revives in this run.
  static int32_t Price(int32_t used) { return used * 20 + 50; }

  std::string ClassName() const override { return "Revive"; }

  bool CustomShow() override;
  bool CustomHide() override;

  virtual void OnAction();
  virtual void OnBuy();
  // Gives up: the run ends.
  virtual void OnClose();

  Buttons buttons;
  Texts texts;
  Corvel::Entities::Text* textCountDown = nullptr;
  Corvel::Entities::Button* imgCircle = nullptr;  // turned as the countdown runs
  int32_t countDown = kCountDown;
  int32_t reviveCost = 0;
  Engine::AudioSource* selectSound = nullptr;  // played when a revive is taken

 private:
  // One countdown tick: one second fewer shown.
  void CountTick(bool last);
  void PauseCountdown(bool pause);
  void StopCountdown();
  // The camera swings back and the ball is put down; `fieldOfView` false when it already started.
  void PlaceCamera(bool fieldOfView);
  static void CameraFieldOfView(Node* camera, float fieldOfView);
  // The 0.2 s fade-out is under way: the buttons no longer act, so a second press cannot pay
  // twice or end the run twice.
  bool hiding_ = false;
  // A video asked for from this offer is still playing. Its answer counts only while the offer
  // waits for it: after a give-up, a coin revive or a new offer it is ignored.
  bool WaitingForVideo() const;
  int32_t videoWait_ = 0;    // the request waited for; 0: none
  int32_t videoSerial_ = 0;  // numbers the requests
};

}  // namespace Corvel::Application::Screens
