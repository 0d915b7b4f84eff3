// Whole races on the shipped scene with the obstacle scenarios built in, a player who never
// steers: every level's scenarios are laid without stalling the generator, every figure stands
// where the content check proved a way past it, and the run ends in a crash into an obstacle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/LevelData.h"
#include "application/entities/Character.h"
#include "application/entities/Figure.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/GameScene.h"
#include "application/scene/ScenarioPrefabs.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "tests/application/GameFixture.h"

namespace Corvel::Application::Testing {
namespace {

class HeadlessRunTest : public GameFixture {
 protected:
  HeadlessRunTest() : GameFixture(11) {}
  // Every figure on the road that stands still must be one the content check proved passable
  // where it stands.
  static void ExpectLaidWhereProven(Controller& c, const SceneData::FigureCheck& check,
                                    const std::vector<SceneData::FigureLayout>& layouts) {
    for (const SceneData::FigureLayout& layout : layouts) {
      if (layout.index == Entities::Figure::kSliding) continue;  // proven over its whole travel
      Pool* pool = c.elements.figure.Find(layout.name);
      ASSERT_NE(pool, nullptr) << layout.name;
      for (Node* n : pool->GetElements()) {
        if (!n->states.create) continue;
        const float x = n->transform().position().x;
        const bool turned = std::abs(n->transform().eulerAngles().y) > 90.0f;
        EXPECT_TRUE(check.Passable(layout, x, turned))
            << layout.name << " at x = " << x << (turned ? " turned" : "");
      }
    }
  }
  // Figures in use across all figure pools.
  static int FiguresOut(Controller& c) {
    int n = 0;
    for (Pool* pool : c.elements.figure.Pools())
      if (pool) n += pool->Count();
    return n;
  }
};

TEST_F(HeadlessRunTest, EveryLevelEndsInACrashWithoutSteering) {
  const SceneData::FigureCheck check(SceneData::LoadFigureCheck());
  const std::vector<SceneData::FigureLayout> layouts = SceneData::LoadFigureLayouts();
  for (int level = -1; level <= 15; level += 1) {
    const bool endless = level < 0;
    SCOPED_TRACE(endless ? std::string("endless") : "level " + std::to_string(level));
    Engine::Prefs::Instance().OpenInMemory();
    Corvel::Storage::SetInt(Counter::kNewr, 2);
    Corvel::Storage::SetInt(Counter::kTutorial, 2);
    Corvel::Storage::SetInt(Counter::kTrackCurrent, endless ? 0 : level);
    Engine::Scene scene;
    Controller* c = SceneData::BuildGameScene(scene);
    scene.Start();
    RunFrames(scene, 2);
    ASSERT_EQ(c->state, Controller::State::MENU);
    if (endless) c->ChangeGameType(Controller::GameType::ENDLESS);
    c->ChangeState(Controller::State::GAME, 0);
    int figures = 0;
    int frames = 0;
    for (; frames < 150 * 60 && c->state == Controller::State::GAME; frames += 30) {
      RunFrames(scene, 30);
      figures = std::max(figures, FiguresOut(*c));
      ExpectLaidWhereProven(*c, check, layouts);
    }
    EXPECT_GT(figures, 0) << "obstacles were laid";
    EXPECT_EQ(c->state, Controller::State::REVIVE) << "after " << frames << " frames";
  }
}

// A ball that breaks while the results are shown shakes the camera down the track for a moment;
// a menu opened before the shake is over must still put the camera at the start and bring the
// ball back, or the next race runs without one.
TEST_F(HeadlessRunTest, TheMenuBringsBackABallThatBrokeUnderTheResults) {
  Corvel::Storage::SetInt(Counter::kNewr, 2);
  Corvel::Storage::SetInt(Counter::kTutorial, 2);
  Engine::Scene scene;
  Controller* c = SceneData::BuildGameScene(scene);
  scene.Start();
  RunFrames(scene, 2);
  ASSERT_EQ(c->state, Controller::State::MENU);
  c->ChangeState(Controller::State::GAME, 0);
  RunFrames(scene, 420);
  ASSERT_EQ(c->state, Controller::State::GAME);
  ASSERT_GT(c->character->transform().position().z, 150.0) << "the ball raced down the track";
  c->ChangeState(Controller::State::FINISH, 0);
  RunFrames(scene, 10);
  c->character->Destroy(true);
  RunFrames(scene, 30);  // the shake is still on
  c->ChangeState(Controller::State::MENU, 0);
  RunFrames(scene, 120);
  ASSERT_EQ(c->state, Controller::State::MENU);
  EXPECT_TRUE(c->character->states.create) << "the menu's ball stands at the start line";
  EXPECT_LT(c->cameras.main->transform().position().z, 50.0) << "the camera stays at the start";
  c->ChangeState(Controller::State::GAME, 0);
  RunFrames(scene, 240);
  EXPECT_GT(c->character->transform().position().z, 100.0) << "the next race's ball rolls";
}

}  // namespace
}  // namespace Corvel::Application::Testing
