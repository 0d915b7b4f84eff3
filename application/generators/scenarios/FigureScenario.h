#pragma once
// A scenario that lays figures as its rule in content/scenarios.json says: each step draws a
// lateral position, takes a figure for it (by position, or from a pool drawn blindly), turns it
// when the rule turns figures on the right, sets a sliding figure moving, and the stretch may be
// framed by a start marker (which lowers the camera) and a finish marker (which raises it again).
#include <string>
#include <utility>
#include <vector>

#include "application/generators/scenarios/Scenario.h"
#include "application/generators/scenarios/ScenarioRule.h"

namespace Corvel::Application::Generators {

class FigureScenario : public Scenario {
 public:
  explicit FigureScenario(ScenarioRule rule) : rule_(std::move(rule)) {}

  std::string ClassName() const override { return rule_.className; }

  // The base reset, then OnStart.
  void Reset() override;
  // One figure at the drawn position.
  void Create() override;
  // The start marker at the first z, when the rule frames the stretch.
  void OnStart() override;
  // The finish marker where the stretch stops (when the rule frames it), then the hand-back.
  void OnFinish() override;
  Entities::Figure* GetFigureByPosition(const std::vector<Pool*>& elements, double x) override;

  std::vector<Lane> Lanes() const override { return rule_.lateral.Lanes(); }
  bool ChoosesByPosition() const override { return rule_.byPosition; }
  bool LaysFigures() const override { return true; }
  bool TurnsOnTheRight() const override { return rule_.turned; }

  const ScenarioRule& rule() const { return rule_; }

 private:
  ScenarioRule rule_;
};

}  // namespace Corvel::Application::Generators
