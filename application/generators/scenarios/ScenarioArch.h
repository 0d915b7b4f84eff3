#pragma once
// Arches at one edge or the other, turned to face the open side, with start and finish
// markers around the stretch.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class ScenarioArch : public Scenario {
 public:
  std::string ClassName() const override { return "ScenarioArch"; }

  // The base reset, then the start marker at the first z.
  void Reset() override;
  // The finish marker where the stretch stops, then the hand-back.
  void OnFinish() override;
  // Lays the start marker.
  void OnStart() override;
  void Create() override;
  // Ignores x: a pool drawn at random.
  Entities::Figure* GetFigureByPosition(const std::vector<Pool*>& elements,
                                        double position) override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return false; }
  bool LaysFigures() const override { return true; }
};

}  // namespace Corvel::Application::Generators
