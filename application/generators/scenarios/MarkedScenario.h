#pragma once
// A scenario whose stretch is framed by event markers: a start marker at its first z lowers the
// camera, a finish marker where it stops raises it again. `Base` is the figure choice.
#include "application/entities/Event.h"
#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

template <class Base>
class MarkedScenario : public Base {
 public:
  // The base reset, then the start marker at the first z.
  void Reset() override {
    Base::Reset();
    this->OnStart();
  }
  // Lays the start marker.
  void OnStart() override { this->LayMarker(Entities::Event::Type::SCENARIO_5_START); }
  // The finish marker where the stretch stops, then the hand-back.
  void OnFinish() override {
    this->LayMarker(Entities::Event::Type::SCENARIO_5_FINISH);
    Base::OnFinish();
  }
};

}  // namespace Corvel::Application::Generators
