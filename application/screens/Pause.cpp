/*
 * Freezes the race by setting the scene's time scale to 0 and holding the music, with the former
 * scale kept in timeScale_. PauseGame and Resume are the pair that flips paused_, and Leave, Tick,
 * Toggle and Back all work through them. Speed changes made during a pause land in timeScale_, so
 * Resume applies the latest one.
 */
#include "application/screens/Pause.h"

#include "application/Controller.h"
#include "application/Environment.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Corvel::Application::Screens {

namespace {
Engine::Scene* SceneOf(Node& node) {
  return node.gameObject() ? node.gameObject()->scene() : nullptr;
}
}  // namespace

bool Pause::PauseGame() {
  if (paused_ || !controller || controller->state != Controller::State::GAME) return false;
  Engine::Scene* scene = SceneOf(*this);
  if (!scene) return false;
  paused_ = true;
  // Read before the clock is zeroed: a race slowed to 0.4 comes back at 0.4, not at 0.
  timeScale_ = scene->time().timeScale;
  scene->time().timeScale = 0.0;
  if (controller->environment && controller->environment->audio.music)
    controller->environment->audio.music->Pause();
  Show();
  return true;
}

void Pause::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (Engine::Scene* scene = SceneOf(*this)) scene->time().timeScale = timeScale_;
  if (controller && controller->environment && controller->environment->audio.music)
    controller->environment->audio.music->UnPause();
  Hide();
}

void Pause::SetRaceTimeScale(double scale) {
  if (paused_) {
    timeScale_ = scale;
    return;
  }
  if (Engine::Scene* scene = SceneOf(*this)) scene->time().timeScale = scale;
}

void Pause::Leave() {
  if (!paused_) return;
  // Resume must come first, or the menu would inherit a time scale of 0. It also sets the music
  // going again, hence the Stop after it.
  Resume();
  if (controller->environment && controller->environment->audio.music)
    controller->environment->audio.music->Stop();
  controller->needShowMenu = true;
  controller->ChangeState(Controller::State::MENU, 0);
}

void Pause::Tick() {
  Screen::Tick();
  if (paused_ && controller && controller->state != Controller::State::GAME) Resume();
}

void Pause::Toggle() {
  if (paused_)
    Resume();
  else
    PauseGame();
}

bool Pause::Back() {
  if (paused_) {
    Leave();
    return true;
  }
  return PauseGame();
}

}  // namespace Corvel::Application::Screens
