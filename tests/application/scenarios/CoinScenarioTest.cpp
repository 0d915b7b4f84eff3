// The scenarios without figures: the coin row along the road, scattered coins, the empty stretch.
#include <set>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "application/generators/scenarios/Scenario1A.h"
#include "application/generators/scenarios/ScenarioBlank.h"
#include "application/generators/scenarios/ScenarioCoin.h"

namespace Corvel::Application::Testing {
namespace {

class CoinScenarioTest : public ScenarioFixture {
 protected:
  std::vector<Corvel::Node*> Coins() { return InUse(controller->elements.coin.elements); }
};

TEST_F(CoinScenarioTest, ACoinRowRunsStraightAtTheRolledPosition) {
  auto* s = MakeScenario<Generators::ScenarioCoin>({}, 100);
  StartRun(s);
  const float rowX = controller->levelData->coinPosX;
  SetCameraZ(140.0f);  // look-ahead to 290: the whole first row, not the next (at 320)
  generator->UpdateComponents();
  const auto coins = Coins();
  ASSERT_EQ(coins.size(), 10u);
  for (size_t i = 0; i < coins.size(); ++i) {
    EXPECT_EQ(Where(coins[i]), glm::vec3(rowX, 0.5f, 200.0f + 10.0f * i)) << "coin " << i;
  }
  EXPECT_EQ(s->position, 320.0);  // the row ends at 300; the next starts 20 later
  SetCameraZ(250.0f);
  generator->UpdateComponents();
  EXPECT_NE(Where(Coins().back()).x, rowX) << "each row rolls its own place";
}

TEST_F(CoinScenarioTest, ScatteredCoinsLieLowAcrossTheWholeRoad) {
  StartRun(MakeScenario<Generators::Scenario1A>({}, 1000));
  SetCameraZ(1000.0f);
  generator->UpdateComponents();
  std::set<float> xs;
  float z = 190.0f;
  for (Corvel::Node* coin : Coins()) {
    const glm::vec3 p = Where(coin);
    EXPECT_FLOAT_EQ(p.y, 0.25f);
    EXPECT_GE(p.x, -4.5f);
    EXPECT_LE(p.x, 4.5f);
    EXPECT_FLOAT_EQ(p.z, z + 10.0f);
    z = p.z;
    xs.insert(p.x);
  }
  EXPECT_GT(xs.size(), 50u);
}

TEST_F(CoinScenarioTest, TheBlankStretchLaysNothingAndMovesOnBy20) {
  auto* s = MakeScenario<Generators::ScenarioBlank>({}, 60);
  StartRun(s);
  generator->distance = 1.0e6f;
  std::vector<double> steps;
  for (int i = 0; i < 4; ++i) {
    steps.push_back(s->position);
    s->Create();
  }
  // 200, 220, 240 end the first stretch at 260; the next starts 20 later.
  EXPECT_EQ(steps, (std::vector<double>{200.0, 220.0, 240.0, 280.0}));
  EXPECT_TRUE(Coins().empty());
}

}  // namespace
}  // namespace Corvel::Application::Testing
