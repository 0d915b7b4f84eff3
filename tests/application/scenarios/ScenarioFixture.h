#pragma once
// A track scene for the obstacle scenarios: the generator (look-ahead 150) with the scheduler as
// its only component, a race of a given length, the camera at z 0, figure pools made from small
// test figures (lateral ranges, space and index chosen per test), a coin pool and a marker pool.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "application/content/Content.h"
#include "application/entities/Element.h"
#include "application/entities/Event.h"
#include "application/entities/Figure.h"
#include "application/generators/Generator.h"
#include "application/generators/scenarios/Scenario.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"
#include "application/generators/scenarios/Scenarious.h"
#include "application/scene/ScenarioPrefabs.h"
#include "application/track/TrackFixture.h"
#include "framework/Pool.h"

namespace Corvel::Application::Testing {

class ScenarioFixture : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    generator = Add<Generators::Generator>("Generator");
    generator->distance = 150.0f;
    controller->generator = generator;
    scheduler = scene.CreateObject("Scenarious", generator->gameObject())
                    ->AddComponent<Generators::Scenarious>();
    scheduler->controller = controller;
    controller->race->distance = 100000;  // practically endless unless a test says otherwise
    controller->elements.coin.elements = MakePool("coin", [this](Engine::Scene& s) {
      Engine::GameObject* o = s.CreateObject("coin");
      o->AddComponent<Entities::Element>()->controller = controller;
      return o;
    });
    controller->elements.events = MakePool("events", [this](Engine::Scene& s) {
      Engine::GameObject* o = s.CreateObject("event");
      o->AddComponent<Entities::Event>()->controller = controller;
      return o;
    });
  }

  Pool* MakePool(const std::string& name,
                 std::function<Engine::GameObject*(Engine::Scene&)> build) {
    return scene.CreateObject(name)->AddComponent<Pool>(Engine::Prefab{name, std::move(build)});
  }

  // A pool of figures named `name` with these ranges, half length and index.
  Pool* FigurePool(const std::string& name, std::vector<Entities::Figure::Position> positions,
                   int32_t space = 10, int32_t index = 0) {
    return MakePool(name, [this, name, positions, space, index](Engine::Scene& s) {
      Engine::GameObject* o = s.CreateObject(name);
      auto* f = o->AddComponent<Entities::Figure>();
      f->controller = controller;
      f->positions = positions;
      f->space = space;
      f->index = index;
      return o;
    });
  }

  // A scenario of class T driven by the scheduler, laying from `pools`, of a fixed length.
  template <typename T>
  T* MakeScenario(std::vector<Pool*> pools, int32_t length, const std::string& name = "test") {
    return Wire(scene.CreateObject(name)->AddComponent<T>(), std::move(pools), length, name);
  }
  // The same for a class of the rules table of content/scenarios.json.
  Generators::Scenario* MakeScenario(const std::string& className, std::vector<Pool*> pools,
                                     int32_t length, const std::string& name = "test") {
    Generators::Scenario* s =
        Generators::AddScenario(scene.CreateObject(name), className, ShippedRules());
    if (!s) throw std::invalid_argument("no scenario class " + className);
    return Wire(s, std::move(pools), length, name);
  }
  static const Generators::ScenarioRules& ShippedRules() {
    static const Generators::ScenarioRules rules =
        SceneData::ReadScenarioRules(SceneData::ContentReader::Load("scenarios"));
    return rules;
  }
  template <typename T>
  T* Wire(T* s, std::vector<Pool*> pools, int32_t length, const std::string& name) {
    s->controller = controller;
    s->scenarious = scheduler;
    s->coins = &controller->elements.coin.elements;
    s->elements = std::move(pools);
    s->distanceMin = length;
    s->distanceMax = length;
    s->name = name;
    return s;
  }

  // Makes `s` the whole run: LevelData hands out only it.
  void RunOnly(Generators::Scenario* s) {
    controller->levelData->allScenarios.assign(15, s);
    controller->levelData->scenarioBlank = s;
    controller->levelData->scenarioCoin = s;
    controller->levelData->scenarious.assign(1, s);
    controller->levelData->inTutorial = false;
    controller->levelData->isEndless = false;
  }
  // Starts a run in MENU with `s` as the only scenario.
  void StartRun(Generators::Scenario* s) {
    RunOnly(s);
    controller->state = Controller::State::MENU;
    scheduler->Reset();
    controller->state = Controller::State::GAME;
  }

  // The in-use elements of a pool, in laying order of z.
  static std::vector<Corvel::Node*> InUse(Pool* pool) {
    std::vector<Corvel::Node*> out;
    for (Corvel::Node* n : pool->elements)
      if (n->states.create) out.push_back(n);
    std::sort(out.begin(), out.end(), [](Corvel::Node* a, Corvel::Node* b) {
      return a->transform().position().z < b->transform().position().z;
    });
    return out;
  }
  static glm::vec3 Where(Corvel::Node* n) { return n->transform().position(); }

  Generators::Generator* generator = nullptr;
  Generators::Scenarious* scheduler = nullptr;
};

}  // namespace Corvel::Application::Testing
