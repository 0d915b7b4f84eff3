#pragma once
// Decides which obstacle scenarios a run is made of: the level table gives, per level row, how many
// copies of each scenario slot enter the run's pool; the scenario scheduler asks for the next one
// every time one ends. Also scripts the first-run tutorial and the endless opening, rolls the coin
// row's lateral position and picks the run's decoration set.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "application/Entity.h"
#include "application/StandInScenario.h"
#include "application/generators/scenarios/Scenario.h"
#include "engine/core/Random.h"

namespace Corvel::Application {

class LevelData : public Entity {
 public:
  using Scenario = Generators::Scenario;

  static constexpr int kRows = 17;
  static constexpr int kColumns = 15;
  static constexpr int kEndlessRow = 16;
  static constexpr int32_t kEndlessLevel = 241;
  // Copies of each scenario slot per level row; row 15 serves every level from 15 on, row 16 the
  // endless run.
  static const std::array<std::array<int32_t, kColumns>, kRows> lvDatas;

  std::string ClassName() const override { return "LevelData"; }

  void OnStart() override {}
  virtual void OnMenu();
  void ResetGameLv();
  // The next scenario of the run; null only when the pool is empty.
  Scenario* getNextScenario();

  std::vector<Scenario*> allScenarios;
  Scenario* scenarioBlank = nullptr;
  Scenario* scenarioCoin = nullptr;
  int32_t lv = 0;
  bool inTutorial = false;
  bool beginFly = false;
  std::vector<Scenario*> scenarious;
  float coinPosX = 0.0f;
  int32_t genCount = 0;
  bool isEndless = false;
  // Where the draws that lay this run's obstacles come from: null for the game's generator, the
  // day's stream for the daily challenge (the scenario scheduler draws through it).
  Engine::Random::Stream* trackDraws = nullptr;

  // Owns scenario objects made outside the scene (placeholders); those of the game scene are
  // components of scene objects and are owned there.
  std::vector<std::unique_ptr<StandInScenario>> stock;

 private:
  Scenario* RandomEntry() const;
  void PickDecoration();
};

}  // namespace Corvel::Application
