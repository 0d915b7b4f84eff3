#pragma once
// Road blocks at every spot, with start and finish markers; sliding figures swing.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class ScenarioLuzhanAll : public Scenario {
 public:
  std::string ClassName() const override { return "ScenarioLuzhanAll"; }

  // The base reset, then the start marker at the first z.
  void Reset() override;
  // The finish marker where the stretch stops, then the hand-back.
  void OnFinish() override;
  // Lays the start marker.
  void OnStart() override;
  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return true; }
  bool LaysFigures() const override { return true; }

  // The lateral position of the next figure.
  static double Draw();
};

}  // namespace Corvel::Application::Generators
