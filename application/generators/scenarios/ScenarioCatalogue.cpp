/*
 * Turns a class name into a scenario. Both makers search the rule table first and the fixed list
 * of figureless scenarios second, so a rule that shares a name with a fixed class wins. An unknown
 * name gives null.
 */
#include "application/generators/scenarios/ScenarioCatalogue.h"

#include <functional>
#include <memory>
#include <utility>

#include "application/generators/scenarios/FigureScenario.h"
#include "application/generators/scenarios/Scenario1A.h"
#include "application/generators/scenarios/ScenarioBlank.h"
#include "application/generators/scenarios/ScenarioCoin.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Generators {

namespace {

// The two ways to build one class: add attaches it to an object as a component and returns a plain
// pointer, make hands the caller a free-standing instance to own.
struct Maker {
  std::function<Scenario*(Engine::GameObject*)> add;
  std::function<std::unique_ptr<Scenario>()> make;
};

template <typename T>
Maker MakerOf() {
  return {[](Engine::GameObject* o) -> Scenario* { return o->AddComponent<T>(); },
          [] { return std::unique_ptr<Scenario>(new T()); }};
}

// The scenarios that lay no figures: what they do is not a lateral rule.
const std::vector<std::pair<std::string, Maker>>& Makers() {
  // Built on the first call and kept from then on, so the list does not depend on the order in
  // which static objects are initialised.
  static const std::vector<std::pair<std::string, Maker>> makers = {
      {"ScenarioBlank", MakerOf<ScenarioBlank>()},
      {"ScenarioCoin", MakerOf<ScenarioCoin>()},
      {"Scenario1A", MakerOf<Scenario1A>()},
  };
  return makers;
}

}  // namespace

Scenario* AddScenario(Engine::GameObject* object, const std::string& className,
                      const ScenarioRules& rules) {
  if (!object) return nullptr;
  if (const ScenarioRule* rule = FindRule(rules, className))
    return object->AddComponent<FigureScenario>(*rule);
  for (const auto& [name, make] : Makers())
    if (name == className) return make.add(object);
  return nullptr;
}

std::unique_ptr<Scenario> MakeScenario(const std::string& className, const ScenarioRules& rules) {
  if (const ScenarioRule* rule = FindRule(rules, className))
    return std::make_unique<FigureScenario>(*rule);
  for (const auto& [name, make] : Makers())
    if (name == className) return make.make();
  return nullptr;
}

// A name found in both the table and the fixed list appears twice.
std::vector<std::string> ScenarioClassNames(const ScenarioRules& rules) {
  std::vector<std::string> out;
  for (const ScenarioRule& rule : rules) out.push_back(rule.className);
  for (const auto& entry : Makers()) out.push_back(entry.first);
  return out;
}

}  // namespace Corvel::Application::Generators
