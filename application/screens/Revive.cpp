/*
 * Runs the offer to continue a crashed run, from its countdown to the ball's return to the track.
 * CustomShow starts a chain of tweens on the circle that is itself the clock: each finished half
 * turn calls CountTick. The offer ends through OnAction, OnBuy or OnClose, and each of them stops
 * that chain and changes the controller's state from a Hide callback. hiding_ blocks the buttons
 * during the fade, while videoWait_ decides whether a video's answer still counts. Both ways of
 * reviving end in PlaceCamera.
 */
#include "application/screens/Revive.h"

#include <string>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Eased.h"
#include "application/Environment.h"
#include "application/entities/Character.h"
#include "application/screens/ScreenHelpers.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "framework/Helpers.h"
#include "framework/Storage.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "framework/post/Grayscale.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsEvents.h"
#include "platform/I18NManager.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;
using Platform::AdsManager;
using Platform::AnalyticsEvents;

namespace {

// The camera's resting height, tilt and field of view, from the environment.
glm::vec3 Lens(const Controller* c) {
  // Packed as x height, y tilt, z field of view; the fixed values serve when there is no
  // controller or environment.
  const Environment* env = c ? c->environment : nullptr;
  return env ? glm::vec3(env->cameraHeight, env->cameraPitch, env->cameraFieldOfView)
             : glm::vec3(2.2f, -2.0f, 60.0f);
}

// Scaled up from nothing after `delay` seconds.
void PopIn(Node* node, double delay) {
  // Tweens left from an earlier showing are stopped so that they cannot fight over the scale.
  // Zeroing it at once keeps the node unseen during the delay; with 0.5 it reaches full size after
  // 0.7 s.
  if (!node) return;
  node->StopTweens();
  SetScale(node, 0.0);
  node->Sequence({Delay(node, delay), Eased(Scale(node, 0.2, 1.0), Engine::Ease::InOutSine)});
}

void BackToColour(Controller* c) {
  if (!c->cameras.main) return;
  if (auto* gray = c->cameras.main->gameObject()->GetComponent<Corvel::Post::Grayscale>())
    gray->Animate(1.0, 0.0);
}

}  // namespace

bool Revive::CustomShow() {
  AdsManager::Instance().ReportEvent(AnalyticsEvents::ReviveShow());
  AdsManager::Instance().ReportEvent(
      AnalyticsEvents::VideoEntranceShow(AnalyticsEvents::Entrance::REVIVE));
  // Fixed for the whole offer, so OnBuy charges the price shown: after one revive, 1 * 20 + 50 =
  // 70.
  reviveCost = Price(controller->counter ? controller->counter->reviveTime : 0);
  if (texts.reviveCost) texts.reviveCost->SetData(std::vector<int32_t>{reviveCost});
  hiding_ = false;
  // Drops any request of an earlier offer. videoSerial_ is not reset, so an old answer cannot
  // match a new request's number.
  videoWait_ = 0;
  countDown = kCountDown;
  if (textCountDown) textCountDown->SetValue(std::to_string(countDown));
  StopTweens();
  SetFade(this, 0.0);
  Sequence({Fade(this, 0.2, 1.0)});
  if (Node* circle = imgCircle) {
    circle->StopTweens();
    SetRotation(circle, 0.0, 0.0, 0.0);
    // Half a turn per second, a tick after each; the fifth tick gives up.
    circle->Sequence({Rotate(circle, 1.0, 0.0, 0.0, 180.0),
                      Tweener_Misc::Finish(circle, [this] { CountTick(false); }),
                      Rotate(circle, 1.0, 0.0, 0.0, 360.0),
                      Tweener_Misc::Finish(circle, [this] { CountTick(false); }),
                      Rotate(circle, 1.0, 0.0, 0.0, 180.0),
                      Tweener_Misc::Finish(circle, [this] { CountTick(false); }),
                      Rotate(circle, 1.0, 0.0, 0.0, 360.0),
                      Tweener_Misc::Finish(circle, [this] { CountTick(false); }),
                      Rotate(circle, 1.0, 0.0, 0.0, 180.0),
                      Tweener_Misc::Finish(circle, [this] { CountTick(true); })});
  }
  if (buttons.action) buttons.action->gameObject()->SetActive(true);
  PopIn(buttons.action, 0.5);
  PopIn(buttons.close, 0.5);
  PopIn(buttons.revive, 0.5);
  PopIn(texts.text, 0.2);
  return false;
}

// The number goes 5, 4, 3, 2, 1, 0, but it is `last` that ends the offer, not the number reaching
// 0.
void Revive::CountTick(bool last) {
  countDown -= 1;
  if (textCountDown) textCountDown->SetValue(std::to_string(countDown));
  if (last) OnClose();
}

bool Revive::CustomHide() {
  if (controller->state != Controller::State::REVIVE) return false;
  // Set before the fade starts and cleared when it ends, just before the screen is taken down.
  hiding_ = true;
  Sequence({Fade(this, 0.2, 0.0), Tweener_Misc::Finish(this, [this] {
              hiding_ = false;
              OnHide();
              Destroy(true);
            })});
  return true;
}

// Pausing the circle's tweens freezes the number too, because the ticks are steps of the same
// chain. The tweens are kept, so Play goes on from the same point.
void Revive::PauseCountdown(bool pause) {
  for (Node* node : {static_cast<Node*>(buttons.action), static_cast<Node*>(imgCircle)}) {
    if (!node) continue;
    for (const Tween& t : node->GetTweens()) {
      if (!t) continue;
      if (pause) {
        t->Pause();
      } else {
        t->Play();
      }
    }
  }
}

// Unlike a pause this drops the chain for good, so no later tick can call OnClose.
void Revive::StopCountdown() {
  if (buttons.action) buttons.action->StopTweens();
  if (imgCircle) imgCircle->StopTweens();
}

// Both conditions are needed: a request number alone does not block the button once the ads
// manager has nothing pending.
bool Revive::WaitingForVideo() const { return videoWait_ != 0 && AdsManager::Instance().Pending(); }

void Revive::OnAction() {
  if (hiding_ || !states.create || WaitingForVideo()) return;
  // The pause and the request number come before the call, so an answer given at once finds both
  // in place and a refusal can undo the pause.
  PauseCountdown(true);
  Controller* c = controller;
  const int32_t request = ++videoSerial_;
  videoWait_ = request;
  AdsManager::Instance().ShowRewardedVideo([this, c, request](bool watched) {
    // If request 3 is answered when videoWait_ is 0 or already 4, the answer is dropped without
    // any event or message.
    if (videoWait_ != request) return;
    videoWait_ = 0;
    if (!watched) {
      AdsManager::Instance().ReportEvent(AnalyticsEvents::ReviveVideo(false));
      AdsManager::Instance().ReportEvent(
          AnalyticsEvents::VideoEntranceClick(AnalyticsEvents::Entrance::REVIVE, false));
      c->ShowMsg(Word("Reward based video ad is not ready yet"));
      PauseCountdown(false);
      return;
    }
    // An answer that comes after the offer was given up (the run went on to its result) revives
    // nothing: the finished run stays finished.
    if (c->state != Controller::State::REVIVE) return;
    StopCountdown();
    Sound::Play(selectSound);
    AdsManager::Instance().ReportEvent(AnalyticsEvents::ReviveVideo(true));
    AdsManager::Instance().ReportEvent(
        AnalyticsEvents::VideoEntranceClick(AnalyticsEvents::Entrance::REVIVE, true));
    Hide([this, c] {
      // Cleared before ChangeState, so that whatever entering GAME does already finds it false.
      if (c->counter) c->counter->reset = false;
      c->ChangeState(Controller::State::GAME, 0);
      AdsManager::Instance().UmEvent(
          AnalyticsEvents::VideoRevive(c->counter ? c->counter->values.track.current : 0));
      BackToColour(c);
      Hide([this, c] {
        // Counted here for a video and in OnBuy for coins, once per revive; the next offer of the
        // run costs 20 more.
        if (c->counter) c->counter->reviveTime += 1;
        PlaceCamera(true);
      });
    });
  });
}

void Revive::OnBuy() {
  if (hiding_ || !states.create) return;
  StopCountdown();
  Counter* counter = controller->counter;
  if (!counter) return;
  // Exactly the price is enough: 70 coins pay for a revive at 70.
  if (counter->values.currency < reviveCost) {
    controller->ShowMsg(Word("Not enough coins"));
    return;
  }
  videoWait_ = 0;  // paid: a video still playing no longer revives
  counter->reviveTime += 1;
  {
    Storage::Transaction paid;
    counter->OnCoin(-reviveCost);
    counter->Save();
  }
  Sound::Play(selectSound);
  AdsManager::Instance().ReportEvent(AnalyticsEvents::ReviveCoins());
  AdsManager::Instance().UmEvent(AnalyticsEvents::CoinRevive(counter->values.track.current));
  Controller* c = controller;
  Hide([this, c] {
    if (c->counter) c->counter->reset = false;
    // The field of view starts changing here already, which is why PlaceCamera gets false below
    // and starts no second tween for it.
    CameraFieldOfView(c->cameras.main, Lens(c).z);
    c->ChangeState(Controller::State::GAME, 0);
    BackToColour(c);
    Hide([this] { PlaceCamera(false); });
  });
}

void Revive::OnClose() {
  if (hiding_ || !states.create) return;
  StopCountdown();
  videoWait_ = 0;
  Controller* c = controller;
  Hide([c] {
    c->ChangeState(Controller::State::FINISH, 0);
    AdsManager::Instance().ReportEvent(AnalyticsEvents::ReviveClose());
  });
}

void Revive::CameraFieldOfView(Node* camera, float fieldOfView) {
  if (!camera) return;
  auto* lens = camera->gameObject()->GetComponent<Engine::Camera>();
  if (!lens) return;
  // Both lambdas hold the raw lens pointer, so the camera component has to outlive this
  // half-second tween.
  Engine::TweenPtr t =
      camera->Tweens().To([lens] { return lens->fieldOfView; },
                          [lens](float v) { lens->fieldOfView = v; }, fieldOfView, 0.5f);
  if (t) t->SetTarget(camera);
}

void Revive::PlaceCamera(bool fieldOfView) {
  Controller* c = controller;
  Node* camera = c->cameras.main;
  if (!camera) return;
  if (fieldOfView) CameraFieldOfView(camera, Lens(c).z);
  const glm::vec3 pose = Lens(c);
  camera->Sequence({Eased(Rotate(camera, 1.0, pose.y, 0.0, 0.0), Engine::Ease::InOutSine)});
  // Read before the move starts, as the target is relative to it: from z 320 the camera goes to
  // 270. The turn above and this move are separate sequences of one second each.
  const double z = GetPositionZ(camera);
  camera->Sequence({Eased(Move(camera, 1.0, 0.0, pose.x, z - kCameraBack), Engine::Ease::InOutSine),
                    Tweener_Misc::Finish(camera, [c, camera] {
                      // Looked up only when the move has ended. The camera's z is then the new
                      // one, so in the example the ball is put down at 270, at height 0.5.
                      Entities::Character* ball = c->character;
                      if (!ball) return;
                      ball->Create(true);
                      SetPosition(ball, 0.0, 0.5, GetPositionZ(camera));
                      ball->ReviveWuDi();
                    })});
}

}  // namespace Corvel::Application::Screens
