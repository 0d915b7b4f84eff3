#pragma once
// An obstacle scenario: a stretch of track of random length on which figures of one family are
// laid one after another, each at a lateral position the scenario draws. The scheduler
// (Scenarious) drives the current scenario; LevelData holds them all. The figure scenarios are
// one class, FigureScenario, run by a rule of content/scenarios.json (how it draws the lateral
// position, chooses the figure, turns it, sets a sliding figure moving, lays event markers); the
// blank stretch and the coin rows are classes of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "application/entities/Event.h"
#include "application/entities/Figure.h"
#include "application/generators/Components.h"

namespace Corvel {
class Pool;
}

namespace Corvel::Application::Generators {

class Scenarious;

class Scenario : public Components {
 public:
  // A closed lateral range; a single position has min == max.
  using Lane = Entities::Figure::Position;
  // How a sliding figure (index 1) is set moving once laid.
  enum class Motion {
    NONE,
    // "animation": flip animationDirection, slide to one side, flip, slide to the other; yoyo.
    FLIPPING,
    // "tween.animation": the two slides only; animationDirection is left alone.
    PLAIN,
  };

  static constexpr double kMinStart = 200.0;  // the first scenario of a run starts here
  static constexpr double kStep = 20.0;       // gap after each figure, and an empty step's length
  static constexpr double kSlideEdge = 4.0;   // sliding figures travel between -4 and 4
  static constexpr double kSlideTime = 1.0;   // seconds per slide

  std::string ClassName() const override { return "Scenario"; }

  // Start z = max(200, the scheduler's z); length drawn from [distanceMin, distanceMax].
  void Reset() override;
  // Ends the scenario once its length is used up; subclasses lay their step here.
  void Create() override;
  // Called by the subclasses that lay a start marker, right after their reset.
  virtual void OnStart();
  // Hands back to the scheduler at this scenario's current z.
  virtual void OnFinish();
  // Picks a pool whose template figure accepts x (one ticket per accepting range, one for a
  // figure without ranges) and takes a figure from it; empty when nothing accepts x.
  virtual Entities::Figure* GetFigureByPosition(const std::vector<Pool*>& elements,
                                                double position);

  // What the load-time check needs to know: the lateral positions this scenario can draw, and
  // whether its figure choice depends on them. Scenarios without figures answer no lanes.
  virtual std::vector<Lane> Lanes() const { return {}; }
  virtual bool ChoosesByPosition() const { return false; }
  virtual bool LaysFigures() const { return false; }
  // Whether it turns a figure it lays at x >= 0 by 180 degrees about the vertical axis.
  virtual bool TurnsOnTheRight() const { return false; }

  // The figure on a pool's template (the pool's first element, made if the pool is empty; it
  // stays free), or empty.
  static Entities::Figure* TemplateFigure(Pool* pool);

  Scenarious* scenarious = nullptr;
  int32_t distanceMin = 0;
  int32_t distanceMax = 0;
  double distance = 0.0;        // length still to lay in this run of the scenario
  std::vector<Pool*> elements;  // figure pools, for the scenarios that lay figures
  // The run's loose coins, for the scenarios that lay coins: the registry entry, as the coin pool
  // is built after the scenarios.
  Pool* const* coins = nullptr;
  std::string name;  // the slot's name in content/scenarios.json, for the log

 protected:
  // The choice that ignores x: none for no pools, the only pool, or a uniformly drawn one.
  Entities::Figure* GetRandomFigure(const std::vector<Pool*>& elements);
  // The common figure step at lateral position x. When no figure accepts x, the step counts as
  // an empty one (so the generator loop always moves on) and the slot is logged once.
  void LayFigure(double x, bool turned, Motion motion);
  // position and distance move on by `step`; the scenario ends when its length is used up.
  void Advance(double step);
  // An event marker of `type` at (0, 0, position).
  void LayMarker(Entities::Event::Type type);
  // Starts the side-to-side slide of a freshly laid figure of index 1.
  static void StartSliding(Entities::Figure* figure, Motion motion);
  // The lateral draw shared by most scenarios: x in [-2, 2], replaced with `edgeChance` percent
  // by 4 or -4 (even odds).
  static double CentreOrEdge(double edgeChance);
  static double EitherEdge();  // 4 or -4, even odds

  bool reportedMiss = false;  // the slot was logged for a position without a figure
};

}  // namespace Corvel::Application::Generators
