/*
 * Turns each state entry into calls on the screens and subsystems, and does the camera, trail and
 * hue work itself. Work that must follow a screen's departure is handed to Hide as a callback,
 * while the lines outside the callback do not wait for it. The per-frame handlers pass the frame
 * on to the subsystems that run in that state; Tick checks no state and follows the ball whenever
 * one is created. The hue lives in this node's z, so StopTweens on this node is what ends the
 * colour cycle.
 */
#include "application/Environment.h"

#include <algorithm>
#include <cmath>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Curvature.h"
#include "application/LevelData.h"
#include "application/Places.h"
#include "application/Race.h"
#include "application/daily/Daily.h"
#include "application/entities/Character.h"
#include "application/generators/Generator.h"
#include "application/ghost/Ghost.h"
#include "application/screens/Finish.h"
#include "application/screens/Game.h"
#include "application/screens/Menu.h"
#include "application/screens/Promotion.h"
#include "application/screens/Revive.h"
#include "application/screens/Store.h"
#include "application/screens/Task.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/audio/Music.h"
#include "framework/post/Grayscale.h"

namespace Corvel::Application {

using namespace Corvel::Helpers;

namespace {

// Guards the work that needs a live ball: the pointer alone is not enough, the ball must also be
// marked as created.
bool BallCreated(const Controller* c) { return c && c->character && c->character->states.create; }

}  // namespace

// The one place that takes the camera back to the start. Tick only lets its z grow, so without
// this a new run would begin with the camera where the last one ended.
void Environment::ResetCamera() {
  Node* camera = controller->cameras.main;
  if (camera) {
    // A crash's shake or a revive's move still running would carry the camera back down the
    // track, and the menu's ball, left far behind it, would be taken away.
    camera->StopTweens();
    if (auto* component = camera->gameObject()->GetComponent<Engine::Camera>())
      component->fieldOfView = cameraFieldOfView;
    SetPosition(camera, 0.0, cameraHeight, 0.0);
    SetRotation(camera, cameraPitch, 0.0, 0.0);
    // The camera's position is relative to its parent object, so an offset left on the parent
    // would add to the resting pose set above.
    if (Engine::GameObject* rig = camera->gameObject()->parent())
      rig->transform().SetLocalPosition({0, 0, 0});
  }
  if (parent) SetPositionZ(parent, 0.0);
}

// The running colour leg is stopped first, or it would overwrite the new hue on its next step.
void Environment::NewHue() {
  StopTweens();
  SetPosition(this, 0.0, 0.0, Math::Random(0.1f, 0.9f));
}

void Environment::FreshTrail() {
  if (!BallCreated(controller)) return;
  controller->character->DestroyTrail();
  controller->character->CreateTrail();
}

void Environment::ClearGrayscale() {
  if (!controller->cameras.main) return;
  if (auto* gray = controller->cameras.main->gameObject()->GetComponent<Corvel::Post::Grayscale>())
    gray->Animate(0.0, 0.0);
}

// The order matters: levelData reads the counter's level and fills the scenario pool, and for the
// daily challenge it calls daily->OnMenu before race->OnMenu reads daily->level.
void Environment::OnMenu() {
  Controller& c = *controller;
  ResetCamera();
  c.screens.menu->StopHiding();  // back before the race display came in: the menu comes back whole
  c.screens.menu->Show();
  c.screens.game->Show();
  c.screens.task->Show();
  c.screens.game->OnMenu();
  c.counter->OnMenu();
  c.levelData->OnMenu();
  c.generator->OnMenu();
  c.curvature->OnMenu();
  c.race->OnMenu();
  if (c.ghost) c.ghost->OnMenu();
  FreshTrail();
  ClearGrayscale();
  NewHue();
}

void Environment::ChangeGameType() {
  Controller& c = *controller;
  c.levelData->OnMenu();
  c.generator->OnMenu();
  c.race->OnMenu();
  if (c.ghost) c.ghost->OnMenu();
  c.screens.game->OnMenu();
  FreshTrail();
  ClearGrayscale();
  NewHue();
}

void Environment::OnPromotion() { controller->screens.promotion->Show(); }

void Environment::OnGame() {
  Controller* c = controller;
  // The race display, the counter and the bend's drift start from the callback; the hue cycle and
  // the music below start at once.
  c->screens.menu->Hide([c] {
    c->screens.game->Show();
    c->screens.game->OnGame();
    c->screens.task->Show();
    c->counter->OnGame();
    c->curvature->OnGame();
  });
  OnColorAnimationStart();
  Music::Play(audio.music, 0.5, 1.0);
}

void Environment::OnFinish() {
  Controller* c = controller;
  c->counter->OnFinish();
  BookChallenges();
  c->curvature->OnFinish();
  c->screens.game->Hide([c] {
    c->screens.finish->Show();
    c->screens.task->Show();
  });
  StopTweens();
}

void Environment::BookChallenges() {
  Controller& c = *controller;
  if (c.ghost) c.ghost->OnFinish();
  if (c.daily && c.gameType == Controller::GameType::DAILY && c.character) {
    // The distance run counts from z 10 and is held between 0 and the track length. On a 2280
    // track, z 4 books 0, z 510.4 books 500 and z 2300 books 2280.
    const double z = GetPositionZ(c.character) - 10.0;
    const auto distance =
        static_cast<int32_t>(std::lround(std::clamp(z, 0.0, double(c.race->GetTrackDistance()))));
    c.daily->OnFinish(c.counter->place, distance);
  }
}

void Environment::OnRevive() {
  Controller* c = controller;
  StopTweens();
  c->screens.game->Hide([c] { c->screens.revive->Show(); });
  c->curvature->OnRevive();
}

void Environment::OnStore() {
  controller->screens.task->Show();
  controller->screens.store->Show();
  controller->counter->OnStore();
}

void Environment::OnItem() {
  controller->screens.store->ShowItems();
  controller->counter->OnStore();
}

// One leg moves z in a straight line to the new hue, and its finish callback starts the next, so
// the cycle runs until StopTweens. Both ends lie between 0.1 and 0.9, so a leg never wraps through
// 0, which is red.
void Environment::OnColorAnimationStart() {
  StopTweens();
  const float t = Math::Random(10.0f, 20.0f);
  const float h = Math::Random(0.1f, 0.9f);
  Sequence({Move(this, t, 0.0, 0.0, h), Finish(this, [this] { OnColorAnimationFinish(); })});
}

void Environment::OnColorAnimationFinish() { OnColorAnimationStart(); }

void Environment::Reset() { controller->Reset(); }

void Environment::UpdateMenu() { controller->generator->UpdateMenu(); }

// The bend is pushed to the renderer from here alone among the per-frame handlers; in the other
// states it stays as last written.
void Environment::UpdateGame() {
  controller->generator->UpdateGame();
  controller->curvature->UpdateGame();
  controller->race->UpdateGame();
}

void Environment::UpdateFinish() {
  controller->generator->UpdateFinish();
  controller->race->UpdateFinish();
}

void Environment::UpdateRevive() {
  controller->generator->UpdateRevive();
  controller->race->UpdateRevive();
}

// Whole turns are dropped first, so 1.25 and 0.25 give the same colour. With h 0.25, s 0.5, v 1:
// scaled is 1.5, sector 1, f 0.5, p 0.5, q 0.75, and the result is (0.75, 1, 0.5).
glm::vec4 Environment::HsvToRgb(float h, float s, float v) {
  h = h - std::floor(h);
  const float scaled = h * 6.0f;
  // A tiny negative h can round up to exactly 1 in the wrap above, making scaled 6; the remainder
  // brings that back to sector 0.
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

glm::vec4 Environment::GetColor() { return HsvToRgb(GetColorH(), saturation, value); }

float Environment::GetColorH() { return GetPositionZ(this); }

float Environment::GetColorS() { return saturation; }

float Environment::GetColorV() { return value; }

std::string Environment::PositionIndex(int32_t value) { return PlaceOf(value).after; }

void Environment::Tick() {
  Entity::Tick();
  if (!BallCreated(controller) || !controller->cameras.main) return;
  Node* camera = controller->cameras.main;
  const float ballZ = GetPositionZ(controller->character);
  // With the ball at 50 the camera goes to 40; if the ball then drops back to 45, the camera stays
  // at 40.
  SetPositionZ(camera, std::max(GetPositionZ(camera), ballZ - 10.0f));
  if (parent) SetPositionZ(parent, GetPositionZ(camera));
}

}  // namespace Corvel::Application
