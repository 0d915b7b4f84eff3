#include "apps/rollway/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "application/Control.h"
#include "application/Controller.h"
#include "application/Counter.h"
#include "application/LevelData.h"
#include "application/entities/Character.h"
#include "application/scene/Layers.h"
#include "application/screens/Revive.h"
#include "apps/rollway/ScriptPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/AdsManager.h"

namespace Rollway {
namespace {

using Corvel::Application::Controller;

constexpr float kLaneStep = 0.25f;
constexpr float kLimit = 4.25f;      // lanes the player aims at (the ball stops at 4.5)
constexpr float kClearance = 0.75f;  // ball radius plus a margin on each side of an obstacle
constexpr int kMenuWait = 40;        // frames the menu is left on screen before the press
constexpr int kScreenWait = 90;      // frames a result screen is read before its button
constexpr int kStoreWait = 90;       // frames the full menu takes to show its store button
constexpr int kRewardWait = 600;     // frames the results may take before the player goes home

bool Ignored(const Engine::GameObject* o) {
  const std::string& tag = o->tag();
  return tag == "COIN" || tag == "BOOST" || tag == "EVENT" || tag == "TRAMPOLINE" || tag == "PLANE";
}

}  // namespace

glm::vec3 UnturnedHalfSize(const Engine::Collider& c) {
  const glm::vec3 scale = c.gameObject()->transform().lossyScale();
  if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(&c))
    return box->size * scale * 0.5f;
  if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(&c))
    return glm::vec3(sphere->radius * std::max({scale.x, scale.y, scale.z}));
  return glm::vec3(0.5f);
}

bool Autoplay::DailyDue(int32_t menus) { return menus % kDailyEvery == kDailyEvery - 1; }

void Autoplay::BeforeFrame(int64_t frame) {
  const auto state = static_cast<int32_t>(controller_.state);
  if (state != lastState_) {
    lastState_ = state;
    stateSince_ = frame;
    if (controller_.state == Controller::State::MENU) ++menus_;
    // Back from the store is the same result, not a new one.
    if (controller_.state == Controller::State::FINISH &&
        controller_.p != Controller::State::STORE) {
      ++finishes_;
      shoppedAtFinish_ = false;
    }
    if (controller_.state == Controller::State::STORE) store_.Begin(frame);
    if (held_) Release();
    swipe_ = 0;
  }
  if (Popups(frame)) return;
  switch (controller_.state) {
    case Controller::State::MENU:
      Menu(frame);
      break;
    case Controller::State::GAME:
      Race(frame);
      break;
    default:
      Screens(frame);
      break;
  }
}

void Autoplay::Menu(int64_t frame) {
  if (frame - stateSince_ < kMenuWait || frame - lastClick_ < kMenuWait) return;
  // Now and then the store instead of a race, once the full menu's buttons have popped in.
  if (StoreVisit::Due(menus_) && frame - stateSince_ >= kStoreWait &&
      ClickFirst({"Canvas/Menu/other/buttom/btnShop"})) {
    lastClick_ = frame;
    return;
  }
  if (StoreVisit::Due(menus_) && frame - stateSince_ < kStoreWait &&
      scene_.Find("Canvas/Menu/other") && scene_.Find("Canvas/Menu/other")->activeInHierarchy())
    return;
  // Every few races the day's challenge instead of a level, and back to the levels after it
  // (a daily choice made by a script is left as it is, and so is an endless run chosen by one).
  const bool onDaily = controller_.gameType == Controller::GameType::DAILY;
  const bool onEndless = controller_.gameType == Controller::GameType::ENDLESS;
  const bool daily = DailyDue(menus_);
  if (daily && !onDaily && !onEndless && ClickFirst({"Canvas/Menu/GameType/Daily"})) {
    choseDaily_ = true;
    lastClick_ = frame;
    return;
  }
  if (!daily && onDaily && choseDaily_ && ClickFirst({"Canvas/Menu/GameType/Normal"})) {
    choseDaily_ = false;
    lastClick_ = frame;
    return;
  }
  // The lower middle of the screen is play area, clear of the menu's buttons.
  const glm::vec2 at{scene_.screenWidth * 0.5f, scene_.screenHeight * 0.35f};
  scene_.input().Push({Engine::PointerEvent::Type::Press, at});
  scene_.input().Push({Engine::PointerEvent::Type::Release, at});
  lastClick_ = frame;
}

const std::vector<Autoplay::Lane>& Autoplay::ScanLanes(const glm::vec3& ball, float lookAhead) {
  std::vector<Lane>& lanes = lanes_;
  lanes.clear();
  for (float x = -kLimit; x <= kLimit + 1e-4f; x += kLaneStep) lanes.push_back({x, lookAhead});
  auto* world = scene_.GetSystem<Engine::PhysicsWorld>();
  if (!world) return lanes;
  std::vector<Engine::Collider*>& found = found_;
  const float half = lookAhead * 0.5f;
  world->OverlapBox({0.0f, 1.5f, ball.z + half}, {6.0f, 2.0f, half + 1.0f}, glm::quat(1, 0, 0, 0),
                    Corvel::Application::Layers::Mask(Corvel::Application::Layers::kShape), found);
  for (const Engine::Collider* c : found) {
    const Engine::GameObject* o = c->gameObject();
    if (!o || Ignored(o)) continue;
    const glm::vec3 at = o->transform().TransformPoint(c->center);
    glm::vec3 halfSize = UnturnedHalfSize(*c);
    // Turned pieces: take the larger horizontal extent both ways.
    if (std::abs(o->transform().eulerAngles().y) > 1.0f)
      halfSize.x = halfSize.z = std::max(halfSize.x, halfSize.z);
    if (at.y - halfSize.y > 1.05f) continue;  // high enough to roll under
    const float zNear = at.z - halfSize.z - ball.z, zFar = at.z + halfSize.z - ball.z;
    if (zFar < -0.6f) continue;  // already behind
    for (Lane& lane : lanes) {
      if (std::abs(lane.x - at.x) < halfSize.x + kClearance)
        lane.clear = std::min(lane.clear, std::max(zNear, 0.0f));
    }
  }
  return lanes;
}

float Autoplay::ChooseTarget(const std::vector<Lane>& lanes, float ballX, float speed) {
  // A lane is reachable when every lane between here and there stays clear long enough for the
  // sideways move (the ball follows the finger within a few frames).
  const float passing = Passing(speed, 0.0f);
  float best = ballX, bestScore = -1e9f, bestClear = -1.0f;
  float current = 0.0f;
  for (const Lane& l : lanes)
    if (std::abs(l.x - target_) < kLaneStep * 0.5f) current = l.clear;
  // The lanes that would not stay clear while the ball crosses them on its way from ballX.
  blocked_.clear();
  blocked_.reserve(lanes.size());  // at most every lane; grows only with a wider road
  for (const Lane& between : lanes)
    if (between.clear < Passing(speed, std::abs(between.x - ballX))) blocked_.push_back(between.x);
  for (const Lane& l : lanes) {
    bool reachable = true;
    for (const float x : blocked_) {
      const bool inBetween = (x - ballX) * (x - l.x) <= 0.0f;
      if (inBetween) reachable = false;
    }
    if (!reachable) continue;
    // Prefer lanes that stay clear longest, then the nearest one.
    const float score = l.clear - std::abs(l.x - ballX) * 0.5f;
    if (score > bestScore) bestScore = score, bestClear = l.clear, best = l.x;
  }
  if (bestClear < 0.0f) return target_;  // nowhere to go: hold the course
  // Hold the present course unless another is clearly better.
  if (current > passing && current >= bestClear - 1.0f) return target_;
  return best;
}

float Autoplay::Passing(float speed, float dx) const {
  const float quick = std::max(2.0f, speed * 0.12f);
  if (!human_ || !controller_.control) return quick;
  // A person's finger slides over at its own pace, and the ball follows it `factor` frames late.
  const float lateral = std::max(human_->LateralSpeed(controller_.control->scale), 0.1f);
  return quick + speed * (dx / lateral + controller_.control->factor / 60.0f);
}

void Autoplay::Race(int64_t frame) {
  (void)frame;
  auto* character = controller_.character;
  auto* control = controller_.control;
  if (!character || !control || !character->gameObject() ||
      !character->gameObject()->activeInHierarchy())
    return;
  const float w = static_cast<float>(scene_.screenWidth),
              h = static_cast<float>(scene_.screenHeight);
  if (swipe_ > 0) {  // an upward swipe in progress: three drags then the release
    ++swipe_;
    if (swipe_ <= 4)
      Drag({finger_.x, finger_.y + kSwipeRise * control->CanvasScale()});
    else
      Release(), swipe_ = 0;
    return;
  }
  const glm::vec3 ball = character->gameObject()->transform().position();
  const float speed = static_cast<float>(std::max(character->speed, 10.0));
  // A person plans as far as they have made out; a slow finger has to start crossing early.
  const float look = human_ ? human_->LookAhead(speed) : std::clamp(speed * 1.2f, 20.0f, 60.0f);
  float open = 0.0f;
  if (human_) {
    // A person weaves through what they have seen, the finger's pace allowing.
    const WayPlanner::Plan plan = PlanLikeAPerson(ball, speed, look);
    target_ = plan.target;
    open = plan.reach;
    pace_ = plan.pace;
  } else {
    const std::vector<Lane>& lanes = ScanLanes(ball, look);
    target_ = ChooseTarget(lanes, ball.x, speed);
    for (const Lane& l : lanes) open = std::max(open, l.clear);
  }

  // Cornered: everything near is blocked. Fly over it when there is a fly to spend.
  const bool flying = character->IsInFly();
  // The first run's fly lesson waits for a swipe; otherwise fly only when every way is blocked.
  const bool lesson = controller_.levelData && controller_.levelData->beginFly;
  const bool cornered =
      open < speed * 0.3f && controller_.counter && controller_.counter->values.fly > 0;
  if (!flying && (lesson || cornered)) {
    if (held_) Release();
    Press({w * 0.5f, h * 0.25f});
    swipe_ = 1;
    return;
  }

  if (!held_) {
    Press({w * 0.5f, h * 0.3f});
    return;
  }
  if (!anchored_) {  // the first drag past the threshold anchors the finger to the ball
    // 12 pixels of a 540-pixel-wide window, in proportion in any other (a larger window's finger
    // travels as far on the screen).
    Drag({finger_.x + w * 12.0f / 540.0f, finger_.y});
    intent_ = finger_.x;
    anchored_ = true;
    return;
  }
  // Steering counts finger travel in canvas units; the finger moves in window pixels.
  const float pixels = control->CanvasScale();
  float px = w * 0.5f + (target_ - control->position) * control->scale * pixels;
  if (human_) {
    // The finger heads for the way at its own pace and lands a little off it, the more so the
    // faster the way swerves.
    const float meant = human_->Step(intent_, px, pixels);
    px = meant + human_->Wobble(pace_ * control->scale * pixels);
    intent_ = meant;
  }
  if (std::abs(px - finger_.x) > w * 0.5f / 540.0f) Drag({px, finger_.y});
}

void Autoplay::Screens(int64_t frame) {
  if (frame - stateSince_ < kScreenWait || frame - lastClick_ < kScreenWait) return;
  // A video is playing: its answer is awaited, not tapped through.
  if (Corvel::Platform::AdsManager::Instance().Pending()) return;
  bool clicked = false;
  if (controller_.state == Controller::State::REVIVE) {
    // Pay with coins when there are enough, else watch a video (once per offer), else give up.
    const auto* revive = controller_.screens.revive;
    const bool canPay =
        revive && controller_.counter && controller_.counter->values.currency >= revive->reviveCost;
    if (canPay)
      clicked = ClickFirst({"Canvas/Revive/Buttons/Coin"});
    else if (videoTriedAt_ < stateSince_) {
      clicked = ClickFirst({"Canvas/Revive/Buttons/Video"});
      if (clicked) videoTriedAt_ = frame;
    }
    if (!clicked) clicked = ClickFirst({"Canvas/Revive/Buttons/Close"});
  } else if (controller_.state == Controller::State::FINISH) {
    // A patient player waits for the way on (the results and any reward have played) before it
    // presses anything; only a screen that never offers it is left early.
    auto offered = [this](const char* path) {
      const Engine::GameObject* o = scene_.Find(path);
      return o && o->activeInHierarchy();
    };
    if (!offered("Canvas/Finish/Buttons/Start") && !offered("Canvas/Finish/Buttons/Restart") &&
        frame - stateSince_ < kRewardWait)
      return;
    // Every third result the store first (and back here), every third the home button, so the
    // full menu and its store button come round too.
    if (finishes_ % 3 == 1 && !shoppedAtFinish_) {
      shoppedAtFinish_ = clicked = ClickFirst({"Canvas/Finish/Buttons/Store"});
    } else if (finishes_ % 3 == 2) {
      clicked = ClickFirst({"Canvas/Finish/Buttons/Home"});
    }
    if (!clicked)
      clicked = ClickFirst({"Canvas/Finish/Buttons/Start", "Canvas/Finish/Buttons/Restart",
                            "Canvas/Finish/Buttons/Home"});
  } else if (controller_.state == Controller::State::STORE) {
    store_.Step(frame);
    return;
  } else if (controller_.state == Controller::State::PROMOTION) {
    clicked = Calendar();
  }
  if (clicked) lastClick_ = frame;
}

bool Autoplay::ClickFirst(const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (ClickObject(scene_, scene_.Find(path))) return true;
  return false;
}

void Autoplay::Press(glm::vec2 at) {
  finger_ = at;
  intent_ = at.x;
  held_ = true;
  anchored_ = false;
  scene_.input().Push({Engine::PointerEvent::Type::Press, at});
}

void Autoplay::Drag(glm::vec2 to) {
  finger_ = to;
  scene_.input().Push({Engine::PointerEvent::Type::Drag, to});
}

void Autoplay::Release() {
  scene_.input().Push({Engine::PointerEvent::Type::Release, finger_});
  held_ = false;
  anchored_ = false;
}

}  // namespace Rollway
