#include "application/Control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/LevelData.h"
#include "application/daily/Daily.h"
#include "application/entities/Character.h"
#include "application/screens/Game.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/Helpers.h"
#include "framework/Motion.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsEvents.h"

namespace Corvel::Application {

using namespace Corvel::Helpers;
using State = Controller::State;

bool Control::WantsPointerEvent(Engine::PointerEventKind kind) const {
  return kind == Engine::PointerEventKind::Down || kind == Engine::PointerEventKind::Up ||
         kind == Engine::PointerEventKind::Drag;
}

bool Control::PlayerCreated() const {
  return controller && controller->character && controller->character->states.create;
}

float Control::CanvasScale() const {
  const Node* screen = controller ? controller->screens.game : nullptr;
  if (screen && screen->gameObject())
    if (const Engine::Canvas* canvas = Engine::Canvas::Of(*screen->gameObject()))
      return canvas->scaleFactor();
  const glm::vec2 window =
      controller ? glm::vec2(controller->GetWidth(), controller->GetHeight()) : glm::vec2(0.0f);
  // Without a canvas: the interface's portrait reference.
  return Engine::Canvas::ScaleFactorFor(window, {750.0f, 1334.0f});
}

double Control::PhysicsClock() const {
  const Engine::Scene* scene = gameObject() ? gameObject()->scene() : Engine::Scene::Current();
  return scene ? scene->time().fixedTime : 0.0;
}

void Control::OnPointerDown() {
  if (!controller) return;
  if (controller->state == State::GAME) {
    startFingerPos = controller->GetMousePosition();
    startTouchTime = PhysicsClock();
    touch = true;
    lastFingerX = startFingerPos.x;
    steered = 0.0f;
    return;
  }
  if (controller->state != State::MENU) return;
  auto& ads = Platform::AdsManager::Instance();
  if (controller->gameType == Controller::GameType::ENDLESS) {
    ads.UmEvent(Platform::AnalyticsEvents::Endless());
  } else if (controller->gameType == Controller::GameType::DAILY && controller->daily) {
    ads.UmEvent(Platform::AnalyticsEvents::Daily(Daily::DateOf(controller->daily->TrackDay())));
    controller->daily->OnRaceStart();
  } else {
    ads.UmEvent(Platform::AnalyticsEvents::Normal(controller->counter->values.track.current));
  }
  controller->ChangeState(State::GAME, 0);
}

void Control::OnPointerMove() { OnPointerUpdate(); }

void Control::OnPointerUpdate() {
  if (!controller || controller->state != State::GAME || !PlayerCreated()) return;
  const glm::vec3 ball = controller->character->transform().position();
  // The finger's offset from the screen centre, in world units.
  const float m =
      (controller->GetMousePosition().x - controller->GetWidth() * 0.5f) / CanvasScale() / scale;
  if (!bind) position = ball.x - m;
  const float fingerX = controller->GetMousePosition().x;
  // A touch that began in the menu (the press that started the race) counts from its first drag.
  if (!bind && !touch) {
    lastFingerX = fingerX;
    steered = 0.0f;
  }
  state = true;
  bind = true;
  current = {position + m, 0.0f};
  start = {ball.x, ball.y};
  destination = start.x - current.x;
  direction = destination < 0.0f;
  step = std::abs(destination) / factor;
  // A real sideways move (not the start of a swipe up) counts as having learnt to steer.
  steered += std::abs(fingerX - lastFingerX) / CanvasScale() / scale;
  lastFingerX = fingerX;
  if (steered >= kSteeredDistance && controller->screens.game)
    controller->screens.game->OnSteered();
}

void Control::Tick() {
  Entity::Tick();
  if (!PlayerCreated() || !bind) return;
  Node* ball = controller->character;
  float x = ball->transform().position().x;
  if (state) {
    // Counting down in single precision leaves a tiny rest of the order of the rounding
    // error; without the tolerance that rest would cost one more full step past the target.
    const float tolerance = step * kArrival;
    bool arrived;
    if (direction) {
      destination += step;
      x += step;
      arrived = destination >= -tolerance;
    } else {
      destination -= step;
      x -= step;
      arrived = destination <= tolerance;
    }
    if (arrived) {
      state = false;
      start = current;
    }
  }
  const float xc = std::clamp(x, -kLimitX, kLimitX);
  const glm::vec3 p = GetPosition(ball);
  SetPosition(ball, xc, p.y, p.z);

  Node* camera = controller->cameras.main;
  if (!camera) return;
  // With less motion the camera keeps only a share of its slide and roll.
  const float sway = Motion::Less() ? calmSway : 1.0f;
  const float cx = std::clamp(xc * cameraPositionFactorX * sway, cameraPositionRangeMinX,
                              cameraPositionRangeMaxX);
  const float cy = std::clamp((p.y - 0.5f) * 0.5f + cameraPositionFactorY, cameraPositionRangeMinY,
                              cameraPositionRangeMaxY);
  SetPosition(camera, cx, cy, GetPositionZ(camera));
  const glm::vec3 r = GetRotation(camera);
  SetRotation(camera, r.x, r.y, xc * cameraRotationFactor * sway);
}

void Control::OnPointerUp() {
  bind = false;
  // Only a touch that began during the race can be a swipe: the release of the press that
  // started it from the menu has no start of its own to measure against.
  const bool racing = touch;
  touch = false;
  if (!controller || controller->state != State::GAME || !racing) return;
  const glm::vec2 pointer = controller->GetMousePosition();
  const float dx = (pointer.x - startFingerPos.x) / CanvasScale();
  const float dy = (pointer.y - startFingerPos.y) / CanvasScale();
  const bool quick = PhysicsClock() - startTouchTime < kSwipeTime;
  if (!quick || std::abs(dy) <= kSwipeDistance || std::abs(dy) <= std::abs(dx) || dy <= 0.0f)
    return;
  Engine::Log::Debug(kSwipeLog);
  if (!PlayerCreated()) return;
  Entities::Character* character = controller->character;
  Counter* counter = controller->counter;
  const bool tutorial = controller->levelData && controller->levelData->beginFly;
  const bool canFly = counter && counter->values.fly >= 1 && !(character->getFlyTime() > 0.0f);
  if (!canFly && !tutorial) return;
  // The fly lesson lets a player without flies fly for free; spending one then would leave a
  // negative stock in the saved progress.
  if (counter && counter->values.fly >= 1) counter->UseFly();
  character->StarFly();
  if (controller->screens.game) controller->screens.game->StartFly();
}

}  // namespace Corvel::Application
