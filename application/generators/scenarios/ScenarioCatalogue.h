#pragma once
// Makes a scenario of a class named in the data, as a component of `object`.
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Corvel::Application::Generators {

class Scenario;

// The new scenario, or empty for a name that is not a scenario class.
Scenario* AddScenario(Engine::GameObject* object, const std::string& className);
// A scenario of that class outside any object (to ask what the class needs), or empty.
std::unique_ptr<Scenario> MakeScenario(const std::string& className);
// Every class AddScenario knows, for error messages.
const std::vector<std::string>& ScenarioClassNames();

}  // namespace Corvel::Application::Generators
