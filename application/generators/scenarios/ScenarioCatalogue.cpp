/*
 * Turns a class name into a scenario object through one table of names and factories. AddScenario
 * and MakeScenario search that same table and differ only in the factory they call, so a name
 * known to one is known to the other. ScenarioClassNames copies its list from the table too, so a
 * new class needs just its include and one row here.
 */
#include "application/generators/scenarios/ScenarioCatalogue.h"

#include <functional>
#include <memory>

#include "application/generators/scenarios/Scenario1.h"
#include "application/generators/scenarios/Scenario1A.h"
#include "application/generators/scenarios/Scenario2.h"
#include "application/generators/scenarios/Scenario2A.h"
#include "application/generators/scenarios/Scenario3.h"
#include "application/generators/scenarios/Scenario3A.h"
#include "application/generators/scenarios/Scenario4A.h"
#include "application/generators/scenarios/Scenario5.h"
#include "application/generators/scenarios/Scenario5A.h"
#include "application/generators/scenarios/ScenarioAllBlock.h"
#include "application/generators/scenarios/ScenarioArch.h"
#include "application/generators/scenarios/ScenarioBlank.h"
#include "application/generators/scenarios/ScenarioCoin.h"
#include "application/generators/scenarios/ScenarioLuzhan2.h"
#include "application/generators/scenarios/ScenarioLuzhan3.h"
#include "application/generators/scenarios/ScenarioLuzhanAll.h"
#include "application/generators/scenarios/ScenarioMove.h"
#include "application/generators/scenarios/ScenarioQiang1.h"
#include "application/generators/scenarios/ScenarioZhuzi.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Generators {

namespace {

// Two ways to create the same class: add puts it on an object as a component, make hands the
// caller sole ownership.
struct Maker {
  std::function<Scenario*(Engine::GameObject*)> add;
  std::function<std::unique_ptr<Scenario>()> make;
};

// T must convert to Scenario and be default constructible, because both lambdas return it as the
// base type.
template <typename T>
Maker MakerOf() {
  return {[](Engine::GameObject* o) -> Scenario* { return o->AddComponent<T>(); },
          [] { return std::unique_ptr<Scenario>(new T()); }};
}

// Each key is written by hand and nothing ties it to the type beside it, so a renamed class needs
// both changed together.
const std::vector<std::pair<std::string, Maker>>& Makers() {
  // Built on the first call, so it does not depend on the order in which other globals are
  // initialised.
  static const std::vector<std::pair<std::string, Maker>> makers = {
      {"Scenario1", MakerOf<Scenario1>()},
      {"Scenario2", MakerOf<Scenario2>()},
      {"Scenario2A", MakerOf<Scenario2A>()},
      {"Scenario3", MakerOf<Scenario3>()},
      {"Scenario3A", MakerOf<Scenario3A>()},
      {"Scenario4A", MakerOf<Scenario4A>()},
      {"Scenario5", MakerOf<Scenario5>()},
      {"Scenario5A", MakerOf<Scenario5A>()},
      {"ScenarioAllBlock", MakerOf<ScenarioAllBlock>()},
      {"ScenarioArch", MakerOf<ScenarioArch>()},
      {"ScenarioLuzhan2", MakerOf<ScenarioLuzhan2>()},
      {"ScenarioLuzhan3", MakerOf<ScenarioLuzhan3>()},
      {"ScenarioLuzhanAll", MakerOf<ScenarioLuzhanAll>()},
      {"ScenarioMove", MakerOf<ScenarioMove>()},
      {"ScenarioQiang1", MakerOf<ScenarioQiang1>()},
      {"ScenarioZhuzi", MakerOf<ScenarioZhuzi>()},
      {"ScenarioBlank", MakerOf<ScenarioBlank>()},
      {"ScenarioCoin", MakerOf<ScenarioCoin>()},
      {"Scenario1A", MakerOf<Scenario1A>()},
  };
  return makers;
}

}  // namespace

// Names are compared exactly, case included, row by row; a null object returns before the search.
Scenario* AddScenario(Engine::GameObject* object, const std::string& className) {
  if (!object) return nullptr;
  for (const auto& [name, make] : Makers())
    if (name == className) return make.add(object);
  return nullptr;
}

std::unique_ptr<Scenario> MakeScenario(const std::string& className) {
  for (const auto& [name, make] : Makers())
    if (name == className) return make.make();
  return nullptr;
}

const std::vector<std::string>& ScenarioClassNames() {
  // Filled once, in table order; the returned reference stays valid afterwards.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& entry : Makers()) out.push_back(entry.first);
    return out;
  }();
  return names;
}

}  // namespace Corvel::Application::Generators
