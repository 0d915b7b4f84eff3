// The world bend: a random bend within the ranges on every menu entry, pushed at once; a drift
// during a race that reaches a new random target every `speed` seconds; frozen on revive and
// finish; pushed every second race frame; (0, 0) whenever it is switched off.
#include <string>
#include <vector>

#include "TrackFixture.h"
#include "application/Curvature.h"
#include "framework/Math.h"

namespace Corvel::Application::Testing {
namespace {

class CurvatureTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    bend = Add<Curvature>("Curvature");
    bend->autocreate = true;
    controller->curvature = bend;
    bend->speed = 4.0f;
    bend->factorMinX = -1.0f;
    bend->factorMaxX = 1.0f;
    bend->factorMinY = -0.6f;
    bend->factorMaxY = 0.2f;
  }
  glm::vec2 Pushed() const {
    const Engine::RenderSettings& s = render->settings();
    return {s.GetGlobalFloat(Curvature::kParameterX, 99.0f),
            s.GetGlobalFloat(Curvature::kParameterY, 99.0f)};
  }
  glm::vec2 Bend() const {
    const glm::vec3 p = bend->transform().localPosition();
    return {p.x, p.y};
  }
  // One game frame: the controller's race update, then the scene's frame (tweens).
  void RaceFrame() {
    bend->UpdateGame();
    scene.Frame(1.0 / 60.0);
  }
  Curvature* bend = nullptr;
};

struct RangeCase {
  const char* name;
  float minX, maxX, minY, maxY;
};

class CurvatureRangeTest : public CurvatureTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CurvatureRangeTest, MenuDrawsWithinTheRangesAndPushesAtOnce) {
  const RangeCase& c = GetParam();
  bend->factorMinX = c.minX;
  bend->factorMaxX = c.maxX;
  bend->factorMinY = c.minY;
  bend->factorMaxY = c.maxY;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Engine::Random::Seed(seed);
    bend->OnMenu();
    const glm::vec2 b = Bend();
    EXPECT_GE(b.x, c.minX);
    EXPECT_LE(b.x, c.maxX);
    EXPECT_GE(b.y, c.minY);
    EXPECT_LE(b.y, c.maxY);
    EXPECT_EQ(bend->transform().localPosition().z, 0.0f);
    EXPECT_EQ(Pushed(), b);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, CurvatureRangeTest,
                         ::testing::Values(RangeCase{"Symmetric", -1.0f, 1.0f, -1.0f, 1.0f},
                                           RangeCase{"OneSided", 0.2f, 0.7f, -0.9f, -0.3f},
                                           RangeCase{"Fixed", 0.5f, 0.5f, -0.25f, -0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurvatureTest, SeedsGiveDifferentBendsAndTheSameSeedTheSameBend) {
  std::vector<glm::vec2> bends;
  for (uint64_t seed : {11u, 12u, 11u}) {
    Engine::Random::Seed(seed);
    bend->OnMenu();
    bends.push_back(Bend());
  }
  EXPECT_NE(bends[0], bends[1]);
  EXPECT_EQ(bends[0], bends[2]);
}

TEST_F(CurvatureTest, SwitchedOffPushesZeroWhateverTheBend) {
  bend->active = false;
  scene.Start();
  bend->OnMenu();
  EXPECT_EQ(Pushed(), glm::vec2(0.0f));
  EXPECT_NE(Bend(), glm::vec2(0.0f));  // the bend itself is still drawn
  bend->OnGame();
  for (int i = 0; i < 120; ++i) {
    RaceFrame();
    EXPECT_EQ(Pushed(), glm::vec2(0.0f));
  }
}

TEST_F(CurvatureTest, RaceFramesPushEverySecondFrame) {
  bend->OnMenu();
  const glm::vec2 menu = Pushed();
  Corvel::Node_Position::SetPosition(bend, 0.25, 0.125, 0.0);
  bend->UpdateGame();
  EXPECT_EQ(Pushed(), menu);
  bend->UpdateGame();
  EXPECT_EQ(Pushed(), glm::vec2(0.25f, 0.125f));
  Corvel::Node_Position::SetPosition(bend, -0.5, 0.0, 0.0);
  bend->UpdateGame();
  EXPECT_EQ(Pushed(), glm::vec2(0.25f, 0.125f));
  bend->UpdateGame();
  EXPECT_EQ(Pushed(), glm::vec2(-0.5f, 0.0f));
}

TEST_F(CurvatureTest, DriftReachesANewRandomTargetEverySpeedSecondsAndFreezesOnRevive) {
  scene.Start();
  // The draws the bend will make: the menu's, then one target per leg.
  Engine::Random::Seed(77);
  std::vector<glm::vec2> draws;
  for (int i = 0; i < 5; ++i) {
    const float x = Math::Random(-1.0f, 1.0f);
    const float y = Math::Random(-0.6f, 0.2f);
    draws.push_back({x, y});
  }
  Engine::Random::Seed(77);
  bend->OnMenu();
  ASSERT_EQ(Bend(), draws[0]);
  bend->OnGame();
  for (int leg = 1; leg <= 2; ++leg) {
    // A leg's tween is made in the loop's callback, so it first moves one frame later.
    RaceFrame();
    glm::vec2 last = Bend();
    bool moving = true;
    for (int f = 1; f < 239; ++f) {
      RaceFrame();
      moving = moving && Bend() != last;
      last = Bend();
    }
    EXPECT_TRUE(moving) << "leg " << leg << " paused";
    EXPECT_NEAR(Bend().x, draws[leg].x, 2e-3f) << "leg " << leg;
    EXPECT_NEAR(Bend().y, draws[leg].y, 2e-3f) << "leg " << leg;
    RaceFrame();  // the 240th frame: the next leg starts
  }
  // The third leg began with the last of those frames; it is cut short here.

  // A revive freezes the bend; the race's return drifts on from there.
  bend->OnRevive();
  const glm::vec2 frozen = Bend();
  for (int f = 0; f < 120; ++f) scene.Frame(1.0 / 60.0);
  EXPECT_EQ(Bend(), frozen);
  bend->OnGame();
  RaceFrame();
  EXPECT_LT(glm::length(Bend() - frozen), 0.05f);  // no jump
  for (int f = 0; f < 238; ++f) RaceFrame();
  EXPECT_NEAR(Bend().x, draws[4].x, 2e-3f);
  EXPECT_NEAR(Bend().y, draws[4].y, 2e-3f);

  bend->OnFinish();
  const glm::vec2 finished = Bend();
  for (int f = 0; f < 60; ++f) scene.Frame(1.0 / 60.0);
  EXPECT_EQ(Bend(), finished);
}

}  // namespace
}  // namespace Corvel::Application::Testing
