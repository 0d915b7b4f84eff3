#pragma once
// A low stretch: start and finish markers lower and raise the camera around it; figures
// in the middle band or at an edge, turned, sliding figures swinging.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class Scenario5A : public Scenario {
 public:
  std::string ClassName() const override { return "Scenario5A"; }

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
};

}  // namespace Corvel::Application::Generators
