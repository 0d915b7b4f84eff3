#pragma once
// Lays the computer balls. While the menu is shown it builds the starting grid ahead of the
// player, one bot per call on alternating sides; during a run it lays two or three bots at a
// time, 20 apart, at random lateral positions. It stops once the race has as many bots in play as
// it wants (bots removed far ahead are handed back and replaced further on).
#include <string>

#include "application/generators/Components.h"

namespace Corvel::Application::Generators {

class Bot : public Components {
 public:
  // Bots are laid while their z is at most this far ahead of the camera.
  static constexpr double kLookAhead = 120.0;
  // Gap between the bots laid together during a run.
  static constexpr double kTrackSpacing = 20.0;

  std::string ClassName() const override { return "Generators.Bot"; }

  void Reset() override;
  bool State() override;
  void Create() override;

  float startPositionPadding = 0.0f;  // z of the first grid bot
  float startBallsPadding = 0.0f;     // z spacing of the grid
  float startBallsPosition = 0.0f;    // lateral offset of grid bots
  bool direction = false;             // side of the next grid bot; never reset
  // Along the track a bot is laid only where no obstacle shape lies within this distance ahead
  // or behind it, nor beside its way (0: anywhere).
  float laidClear = 0.0f;

 private:
  // Whether the race has room for one more bot: one of its count not yet in play, or a
  // replacement owed for a crashed one (which the race then counts in).
  bool Room();
};

}  // namespace Corvel::Application::Generators
