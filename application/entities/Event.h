#pragma once
// An invisible marker that a scenario lays on the track; the player's ball reacts to some of them
// when it passes through their trigger volume.
#include <cstdint>
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class Event : public Element {
 public:
  enum class Type : int32_t {
    NONE = 0,
    SCENARIO_1_START = 1,
    SCENARIO_1_FINISH = 2,
    SCENARIO_2_START = 3,
    SCENARIO_2_FINISH = 4,
    SCENARIO_3_START = 5,
    SCENARIO_3_FINISH = 6,
    SCENARIO_4_START = 7,
    SCENARIO_4_FINISH = 8,
    SCENARIO_5_START = 9,
    SCENARIO_5_FINISH = 10,
  };

  std::string ClassName() const override { return "Event"; }

  Type type = Type::NONE;
};

}  // namespace Corvel::Application::Entities
