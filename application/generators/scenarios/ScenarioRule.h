#pragma once
// What a figure scenario does, as data (the `rules` table of content/scenarios.json): how it draws
// the lateral position of each figure, whether the figure is chosen by that position or from a
// pool drawn blindly, whether a figure laid on the right is turned, how a sliding figure is set
// moving, and which event markers frame the stretch. One rule drives the draw, the lanes the
// load-time check proves covered, and the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

// A lateral draw, a small tree. The random draws are made in the order the tree reads: a node's
// `base` first, then its own draw, then the chosen branch.
struct LateralDraw {
  enum class Kind {
    AT,          // the fixed position `at`; draws nothing
    BETWEEN,     // a float drawn from low to high, both ends possible
    BASE,        // the value the nearest enclosing `base` drew
    MINUS_BASE,  // that value negated
    CHANCE,      // `chance` percent (0..100 drawn, below chance): parts[0], else parts[1]
    PICK,        // an integer drawn from 0 to 100: parts[i] for the first upTo[i] >= it
  };
  using Lane = Scenario::Lane;

  Kind kind = Kind::AT;
  double at = 0.0;
  float low = 0.0f;
  float high = 0.0f;
  double chance = 0.0;
  std::vector<int32_t> upTo;
  std::vector<LateralDraw> parts;
  // For CHANCE and PICK: drawn before the node's own draw; its branches may name it (BASE).
  std::vector<LateralDraw> base;  // none or one

  // One lateral position, drawn with the game's random generator.
  double Draw() const { return Draw(0.0); }
  // Every position the draw can give, as closed ranges (a point has min == max), each range at
  // most once and none inside another.
  std::vector<Lane> Lanes() const;

 private:
  double Draw(double outer) const;
  void CollectLanes(const std::vector<Lane>& outer, std::vector<Lane>& out) const;
};

struct ScenarioRule {
  std::string className;  // the name slots give as their "class"
  LateralDraw lateral;
  bool byPosition = true;  // false: a pool drawn at random, whatever the position
  bool turned = false;     // a figure laid at x >= 0 faces back (180 degrees about y)
  Scenario::Motion slide = Scenario::Motion::NONE;
  bool startMarker = false;   // a start marker at the stretch's first z
  bool finishMarker = false;  // a finish marker where it stops
};

using ScenarioRules = std::vector<ScenarioRule>;

// The rule of that class, or empty.
const ScenarioRule* FindRule(const ScenarioRules& rules, const std::string& className);

}  // namespace Corvel::Application::Generators
