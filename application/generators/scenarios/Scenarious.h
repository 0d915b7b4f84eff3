#pragma once
// The obstacle scheduler, one of the generator's components. It drives the scenario being laid,
// step by step as the camera comes near, and when that scenario has used up its length asks
// LevelData for the next one, starting it 20 further on. Nothing is laid in the last 100 units
// before the end of the track.
#include <string>

#include "application/generators/Components.h"
#include "engine/core/Random.h"

namespace Corvel::Application::Generators {

class Scenario;

class Scenarious : public Components {
 public:
  static constexpr double kGap = 20.0;           // between two scenarios
  static constexpr double kTrackMargin = 100.0;  // free road before the track's end

  std::string ClassName() const override { return "Scenarious"; }

  // In MENU or FINISH the run starts over from z 0; otherwise the next scenario starts 20 after
  // the current one stopped. Then the next scenario is drawn and reset.
  void Reset() override;
  // The scenario has used up its length: the next one starts 20 further on, whatever the state.
  // (A scenario ending while the result screen shows, with the camera far down the track, must
  // not send the road back to z 0: the generator would lay from there again and again.)
  void Next();
  // One step of the current scenario, with this component's z mirroring the step's start.
  void Create() override;
  // The current scenario wants to lay and the step starts before the last 100 of the track.
  bool State() override;

  Scenario* scenario = nullptr;

 private:
  bool BeforeTrackEnd() const;
  // The stream the run's obstacles draw from (LevelData::trackDraws).
  Engine::Random::Stream* TrackDraws() const;
};

}  // namespace Corvel::Application::Generators
