/*
 * Runs one scenario at a time: Reset() and Next() choose it from the level data, Create() lays its
 * steps. The shared position follows the current scenario and carries over to the next, so it must
 * be up to date before the gap is added.
 */
#include "application/generators/scenarios/Scenarious.h"

#include "application/Controller.h"
#include "application/LevelData.h"
#include "application/Race.h"
#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

void Scenarious::Reset() {
  if (!controller) return;
  Engine::Random::Redirect track(TrackDraws());
  if (controller->state == Controller::State::MENU ||
      controller->state == Controller::State::FINISH) {
    // With no scenario left, Next() skips the gap and position stays 0.
    scenario = nullptr;
    position = 0.0;
  }
  Next();
}

void Scenarious::Next() {
  if (!controller) return;
  if (scenario) position += kGap;
  scenario = controller->levelData ? controller->levelData->getNextScenario() : nullptr;
  if (scenario) scenario->Reset();
}

void Scenarious::Create() {
  // Mirror the step's start first, so the end-of-track test is made against it: no step begins
  // in the last 100 of the track.
  if (scenario) position = scenario->position;
  if (!State()) return;
  Engine::Random::Redirect track(TrackDraws());
  scenario->Create();
}

bool Scenarious::State() { return active && scenario && scenario->State() && BeforeTrackEnd(); }

Engine::Random::Stream* Scenarious::TrackDraws() const {
  return controller && controller->levelData ? controller->levelData->trackDraws : nullptr;
}

bool Scenarious::BeforeTrackEnd() const {
  if (!controller || !controller->race) return false;
  // Strictly below: on a track of 1000 a step at 899 may be laid, one at 900 may not.
  return position < static_cast<double>(controller->race->GetTrackDistance()) - kTrackMargin;
}

}  // namespace Corvel::Application::Generators
