#pragma once
// Makes a scenario of a class named in the data: a class of the rule table (a figure scenario), or
// one of the scenarios without figures (the blank stretch, the coin row, the scattered coins).
#include <memory>
#include <string>
#include <vector>

#include "application/generators/scenarios/ScenarioRule.h"

namespace Engine {
class GameObject;
}

namespace Corvel::Application::Generators {

class Scenario;

// The new scenario, as a component of `object`, or empty for a name that is not a scenario class.
Scenario* AddScenario(Engine::GameObject* object, const std::string& className,
                      const ScenarioRules& rules);
// A scenario of that class outside any object (to ask what the class needs), or empty.
std::unique_ptr<Scenario> MakeScenario(const std::string& className, const ScenarioRules& rules);
// Every class there is, the table's first, for error messages.
std::vector<std::string> ScenarioClassNames(const ScenarioRules& rules);

}  // namespace Corvel::Application::Generators
