/*
 * Records the player's path and replays the kept one, both indexed by the same step counter.
 * OnMenu() clears the run and picks the slot and id, PhysicsTick() samples the ball and moves the
 * look, and OnFinish() stores the run if it is better. A run without a slot, such as the tutorial,
 * is neither recorded nor given a ghost.
 */
#include "application/ghost/Ghost.h"

#include <cmath>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/LevelData.h"
#include "application/daily/Daily.h"
#include "application/entities/Character.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/Storage.h"

namespace Corvel::Application::Ghosts {

bool Ghost::ShownByChoice() { return Storage::GetInt(kOffKey) != 1; }

void Ghost::SetShown(bool shown) { Storage::SetInt(kOffKey, shown ? 0 : 1); }

void Ghost::OnMenu() {
  Hide();
  step_ = 0;
  booked_ = false;
  run_.clear();
  if (run_.words().capacity() == 0) run_.Reserve(GhostStore::kMostSamples);
  recording_ = false;
  kept_.reset();
  slot_.clear();
  shown_ = ShownByChoice();
  if (!controller || !controller->levelData) return;
  const LevelData& level = *controller->levelData;
  // The tutorial runs slowed down and guided: it is nobody's best run.
  if (level.inTutorial) return;
  switch (controller->gameType) {
    case Controller::GameType::NORMAL:
      slot_ = "normal";
      id_ = level.lv;
      break;
    case Controller::GameType::ENDLESS:
      slot_ = "endless";
      id_ = 0;
      break;
    case Controller::GameType::DAILY:
      slot_ = "daily";
      id_ = controller->daily ? controller->daily->TrackDay() : 0;
      break;
  }
  recording_ = true;
  // loaded_ also covers a lookup that found nothing, so an empty slot is not read again for the
  // same id.
  if (!loaded_ || loadedSlot_ != slot_ || loadedId_ != id_) {
    GhostStore::Found found = GhostStore::Found::NONE;
    cache_ = GhostStore::Load(slot_, id_, &found);
    if (found == GhostStore::Found::DAMAGED) Storage::Save();  // the drop reaches the disk
    loadedSlot_ = slot_;
    loadedId_ = id_;
    loaded_ = true;
  }
  // A copy, so when OnFinish() replaces cache_ the ghost of this race stays as it was.
  kept_ = cache_;
  // The look wears the skin the player's ball wears now.
  if (renderer && controller->character)
    if (auto* ball = controller->character->gameObject()->GetComponent<Engine::MeshRenderer>()) {
      // Taken afresh from the ball before alpha is multiplied in, so repeated calls do not fade
      // the look further.
      renderer->material = ball->material;
      renderer->material.color.a *= alpha;
    }
}

void Ghost::OnFinish() {
  Hide();  // the race is over: the ghost leaves the road with it
  if (booked_ || !recording_) return;
  booked_ = true;
  recording_ = false;
  if (run_.empty() || !controller || !controller->character) return;
  KeptGhost run;
  run.id = id_;
  run.place = controller->counter ? controller->counter->place : 0;
  const double z = controller->character->transform().position().z - 10.0;
  // Clamped before rounding so the result fits in 32 bits: a ball at z = 7 gives 0, one at z =
  // 134.6 gives 125.
  run.distance = static_cast<int32_t>(std::lround(std::fmax(0.0, std::fmin(z, 2.0e9))));
  // Compared before the path is copied, so a losing run costs no copy.
  if (cache_ && cache_->id == id_ && !GhostStore::Better(run, *cache_)) return;
  run.path = run_;
  GhostStore::Keep(slot_, run);
  Storage::Save();
  cache_ = std::move(run);
  loadedSlot_ = slot_;
  loadedId_ = id_;
  loaded_ = true;
}

void Ghost::PhysicsTick() {
  Entity::PhysicsTick();
  if (!controller || controller->state != Controller::State::GAME || !controller->character) return;
  // A crashed ball is off the road until the revive puts it down again: so is its ghost.
  if (recording_ && step_ % GhostPath::kStepsPerSample == 0 &&
      run_.size() < static_cast<size_t>(GhostStore::kMostSamples)) {
    if (controller->character->states.create)
      run_.Add(controller->character->transform().position());
    else
      run_.AddHidden();
  }
  ++step_;
  Place();
}

void Ghost::Place() {
  if (!look) return;
  const auto step = static_cast<double>(step_);
  const bool show = kept_ && shown_ && step <= kept_->path.LastStep() && !kept_->path.Hidden(step);
  if (!show) {
    Hide();
    return;
  }
  const glm::vec3 p = kept_->path.At(step);
  look->transform().SetLocalPosition(p);
  // Rolls as a ball of its size would along its way.
  const double turn = std::fmod(static_cast<double>(p.z) / radius * 57.29577951308232, 360.0);
  look->transform().SetLocalEulerAngles({static_cast<float>(turn), 0.0f, 0.0f});
  if (!look->activeSelf()) look->SetActive(true);
}

void Ghost::Hide() {
  if (look && look->activeSelf()) look->SetActive(false);
}

void Ghost::Refresh() {
  shown_ = ShownByChoice();
  if (!shown_)
    Hide();
  else if (controller && controller->state == Controller::State::GAME && step_ > 0)
    Place();
}

bool Ghost::Shown() const { return look && look->activeSelf(); }

glm::vec3 Ghost::Position() const { return look ? look->transform().position() : glm::vec3(0.0f); }

}  // namespace Corvel::Application::Ghosts
