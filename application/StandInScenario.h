#pragma once
// A placeholder scenario slot: an empty stretch with a name and a kind, for scenes and tests made
// in code that need LevelData filled before the real scenarios are built. The game scene replaces
// every slot with the scenarios of content/scenarios.json.
#include <string>
#include <utility>

#include "application/generators/scenarios/ScenarioBlank.h"

namespace Corvel::Application {

class StandInScenario : public Generators::ScenarioBlank {
 public:
  enum class Kind { BLANK, COIN };

  StandInScenario(std::string slotName, Kind kind) : kind(kind) { name = std::move(slotName); }

  Kind kind;
};

}  // namespace Corvel::Application
