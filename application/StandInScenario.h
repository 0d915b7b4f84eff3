#pragma once
// A scenario slot of the level table until the obstacle scenarios exist: a plain object that knows
// only whether it is the empty stretch or the coin row. It lays nothing; the level data hands it
// out so the run's scenario order can be followed and tested.
#include <string>

namespace Corvel::Application {

class StandInScenario {
 public:
  enum class Kind { BLANK, COIN };

  StandInScenario(std::string name, Kind kind) : name(std::move(name)), kind(kind) {}
  virtual ~StandInScenario() = default;

  // Prepares a new stretch; nothing to prepare while no figures are laid.
  virtual void Reset() {}

  std::string name;
  Kind kind;
};

}  // namespace Corvel::Application
