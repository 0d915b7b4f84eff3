// The pieces' own rules: coin pick-up and the fly magnet, boost pads for bots and the player,
// distance-sign gifts, figures leaving behind the camera and restoring their pieces, spikes
// moving and taking the world colour, roadside columns following the colour, drifting dust.
#include <cmath>
#include <vector>

#include "application/entities/Boost.h"
#include "application/entities/Chi.h"
#include "application/entities/Coin.h"
#include "application/entities/Decoration.h"
#include "application/entities/Dust.h"
#include "application/entities/Figure.h"
#include "application/entities/MileSign.h"
#include "application/entities/Shape.h"
#include "application/entities/ShapeChi.h"
#include "application/entities/ShapeShuzi.h"
#include "application/pieces/PiecesScene.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/PiecePrefabs.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "framework/Pool.h"

namespace Corvel::Application::PiecesTest {
namespace {

using namespace Corvel::Helpers;

// Handlers are mostly called directly with a chosen collider, so a test decides which part of a
// ball touched the piece without steering bodies into each other. The bot and the player each
// carry one solid collider and one trigger, because several rules depend on which of the two
// arrives.
class PieceEntities : public PiecesScene {
 protected:
  void SetUp() override {
    PiecesScene::SetUp();
    // Needs the controller made by the base SetUp, and fills the pools in controller->elements
    // that LayCoin and the tests draw from.
    SceneData::BuildPieces(scene, *controller);
    // A bot-like ball: tagged "BALL", a solid body and a trigger (its vision box).
    Engine::GameObject* bot = scene.CreateObject("Bot");
    bot->SetTag("BALL");
    botBall = bot->AddComponent<Entities::Ball>();
    botBall->controller = controller;
    botBall->autocreate = true;
    // The player gets the same range below. Both ends are above 0, so a boosted ball can't be
    // mistaken for an untouched one.
    botBall->minBoost = 5.0f;
    botBall->maxBoost = 9.0f;
    botBody = bot->AddComponent<Engine::SphereCollider>(0.5f);
    botVision = bot->AddComponent<Engine::BoxCollider>(glm::vec3(1.0f, 1.0f, 5.0f));
    botVision->isTrigger = true;
    playerBody = player->gameObject()->AddComponent<Engine::SphereCollider>(0.5f);
    playerZone = player->gameObject()->AddComponent<Engine::SphereCollider>(0.6f);
    playerZone->isTrigger = true;
    player->minBoost = 5.0f;
    player->maxBoost = 9.0f;
    // The base fixture adds the player without autocreate, so it must be created here before a
    // test can use it.
    PlacePlayer(0.0f, 0.5f, 10.0f);
    Frames(1);
  }
  // Takes a coin from the real pool and places it at road height. The position is set after
  // Create, so nothing done on creation can depend on it.
  Entities::Coin* LayCoin(float x, float z) {
    auto* coin = dynamic_cast<Entities::Coin*>(controller->elements.coin.elements->Create());
    SetPosition(coin, x, 0.0, z);
    return coin;
  }
  int32_t Coins() const { return controller->counter->values.currency; }

  Entities::Ball* botBall = nullptr;
  Engine::Collider* botBody = nullptr;
  Engine::Collider* botVision = nullptr;
  Engine::Collider* playerBody = nullptr;
  Engine::Collider* playerZone = nullptr;
};

TEST_F(PieceEntities, CoinIsTakenByThePlayerOnlyAndLeavesAFadingRing) {
  Entities::Coin* coin = LayCoin(1.0f, 40.0f);
  const int32_t before = Coins();
  // The bot's solid body is used, so the refusal comes from the kind of ball and not from the
  // collider.
  coin->OnTriggerEnterWithBall(botBody, botBall);  // bots do not take coins
  EXPECT_TRUE(coin->states.create);
  EXPECT_EQ(Coins(), before);

  coin->OnTriggerEnterWithCharacter(playerBody, player);
  EXPECT_EQ(Coins(), before + 1);
  // The new total must already be in the preferences, with no frame run and no explicit save in
  // between.
  EXPECT_EQ(Engine::Prefs::Instance().GetInt("counter.values.currency"), before + 1);
  EXPECT_FALSE(coin->states.create);
  EXPECT_TRUE(coin->isDied);
  Pool* rings = controller->elements.coin.destroyDecoration1;
  ASSERT_EQ(rings->Count(), 1);
  Corvel::Node* ring = rings->Element(0);
  EXPECT_EQ(GetPosition(ring), glm::vec3(1.0f, 0.0f, 40.0f));
  // A quarter of a second at 60 frames a second: the ring has grown but is still in use. Thirty
  // more frames bring it to 0.75 s, by when it must be back in the pool.
  Frames(15);
  EXPECT_GT(GetScale(ring), 1.0f);
  Frames(30);
  EXPECT_EQ(rings->Count(), 0);  // gone once faded
}

TEST_F(PieceEntities, PlayersTriggerCountsTheCoinButLeavesItInPlace) {
  Entities::Coin* coin = LayCoin(0.0f, 40.0f);
  const int32_t before = Coins();
  coin->OnTriggerEnterWithCharacter(playerZone, player);
  EXPECT_EQ(Coins(), before + 1);
  EXPECT_TRUE(coin->states.create);
  coin->OnTriggerEnterWithCharacter(playerBody, player);  // the ball itself: gone, counted once
  EXPECT_EQ(Coins(), before + 1);
  EXPECT_FALSE(coin->states.create);
  // Laid again from the pool, it counts anew.
  Entities::Coin* again = LayCoin(0.0f, 60.0f);
  ASSERT_EQ(again, coin);
  again->OnTriggerEnterWithCharacter(playerBody, player);
  EXPECT_EQ(Coins(), before + 2);
}

TEST_F(PieceEntities, MagnetDrawsCoinsAheadOfAFlyingBallOnly) {
  struct Case {
    float flyTime;
    float coinZ;
    bool drawn;
  };
  const Case cases[] = {
      {5.0f, 10.75f, true},  // within 0.8 along z, ahead or behind
      {5.0f, 9.25f, true},
      {5.0f, 10.85f, false},  // too far
      {0.0f, 10.0f, false},   // not flying
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coinZ);
    controller->elements.coin.elements->Clear();
    Entities::Coin* coin = LayCoin(3.0f, c.coinZ);
    player->flyTime = c.flyTime;
    SetPosition(player, -1.0, 3.0, 10.0);
    const int32_t before = Coins();
    Frames(1);
    EXPECT_EQ(coin->inMagnet, c.drawn);
    Frames(10);
    if (c.drawn) {
      EXPECT_EQ(GetPositionX(coin), -1.0f);  // where the ball was, 20 ahead
      EXPECT_EQ(GetPositionZ(coin), 30.0f);
      EXPECT_EQ(Coins(), before + 1);
      EXPECT_TRUE(coin->states.create);  // still there until the ball touches it ...
      coin->OnTriggerEnterWithCharacter(playerBody, player);
      EXPECT_EQ(Coins(), before + 1);  // ... which takes it without counting it again
      EXPECT_FALSE(coin->states.create);
    } else {
      EXPECT_EQ(GetPositionX(coin), 3.0f);
      EXPECT_EQ(Coins(), before);
    }
    player->flyTime = 0.0f;
  }
}

// A coin the ball has left behind shrinks away, so the camera following the ball never passes
// over it; one beside or ahead of the ball stays whole, and a coin laid again is whole again.
TEST_F(PieceEntities, AMissedCoinShrinksAwayBehindTheBall) {
  Entities::Coin* behind = LayCoin(2.0f, 8.0f);  // the ball is at z 10
  Entities::Coin* beside = LayCoin(2.0f, 9.0f);
  Entities::Coin* ahead = LayCoin(2.0f, 30.0f);
  const int32_t before = Coins();
  Frames(15);  // a quarter of a second
  EXPECT_FLOAT_EQ(GetScale(behind), 0.0f);
  EXPECT_TRUE(behind->missed);
  EXPECT_FLOAT_EQ(GetScale(beside), 1.0f);
  EXPECT_FLOAT_EQ(GetScale(ahead), 1.0f);
  EXPECT_EQ(Coins(), before) << "a missed coin counts nothing";
  behind->Destroy(false);
  Entities::Coin* again = LayCoin(2.0f, 40.0f);  // the pool hands the freed coin out first
  ASSERT_EQ(again, behind);
  EXPECT_FLOAT_EQ(GetScale(again), 1.0f);
  EXPECT_FALSE(again->missed);
}

TEST_F(PieceEntities, BoostPadsBoostEveryBallButIgnoreVisionBoxes) {
  auto* pad = dynamic_cast<Entities::Boost*>(controller->elements.boost.elements->Create());
  pad->OnTriggerEnterWithBall(botVision, botBall);
  // The vision box reaches well ahead of the bot, so accepting it would boost the bot before it
  // got to the pad.
  EXPECT_EQ(botBall->boost, 0.0);
  pad->OnTriggerEnterWithBall(botBody, botBall);
  EXPECT_GE(botBall->boost, 5.0);
  EXPECT_LE(botBall->boost, 9.0);
  EXPECT_EQ(botBall->audio.states.boost.index, 0);  // bots play no sound

  // No frame runs inside the loop, so the second and third touches fall within this pause and
  // count as quick repeats.
  player->audio.states.boost.pause = 0.5;
  std::vector<double> pitches;
  for (int i = 0; i < 3; ++i) {
    // Cleared each time so that the check below proves this touch gave the boost, not an earlier
    // one.
    player->boost = 0.0;
    pad->OnTriggerEnterWithCharacter(playerBody, player);
    EXPECT_GE(player->boost, 5.0);
    pitches.push_back(player->audio.states.boost.pitch);
  }
  EXPECT_NEAR(pitches[0], 1.15, 1e-9);  // each quick repeat plays higher
  // Two steps of 0.15 above the first: 1.15 + 2 * 0.15 = 1.45.
  EXPECT_NEAR(pitches[2], 1.45, 1e-9);
  EXPECT_TRUE(pad->states.create);  // the pad stays
}

TEST_F(PieceEntities, DistanceSignGivesAFlyOrCoinsNeverBoth) {
  int flies = 0, coins = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // The gift is random, so each round fixes its own seed and the whole run of 40 repeats
    // exactly.
    Engine::Random::Seed(seed);
    controller->elements.mileSign->Clear();
    // Ends a flight left by the previous seed; otherwise flyTime would still be above 0 and this
    // sign would be counted as a fly.
    player->StopFly();
    auto* post = dynamic_cast<Entities::MileSign*>(controller->elements.mileSign->Create());
    const int32_t before = Coins();
    controller->screens.task = nullptr;
    post->OnTriggerEnterWithCharacter(playerBody, player);
    EXPECT_FALSE(post->states.create);
    EXPECT_TRUE(post->isDied);
    const bool flew = player->flyTime > 0.0f;
    // Each round adds to exactly one counter, so the two always sum to 40 and coins > flies means
    // at least 21 rounds without a flight.
    flies += flew;
    coins += !flew;
    EXPECT_EQ(Coins(), before);  // coins, if any, come later through the task overlay
  }
  EXPECT_GT(flies, 0);
  EXPECT_GT(coins, flies);
}

// ---- figures ----

class FigureTest : public PieceEntities {
 protected:
  void SetUp() override {
    PieceEntities::SetUp();
    Controller* c = controller;
    // Two blocks and a spike between them, built as the game builds its figures.
    SceneData::FigureLayout layout;
    layout.name = "test";
    layout.space = 1;
    using Kind = SceneData::FigurePart::Kind;
    layout.parts = {{Kind::Block, {-2.0f, 0.0f}, {2.0f, 2.0f, 1.0f}},
                    {Kind::Block, {2.0f, 0.0f}, {2.0f, 2.0f, 1.0f}},
                    {Kind::Chi, {0.0f, 0.0f}, {1.0f, 1.5f, 1.0f}},
                    {Kind::Block, {0.0f, 0.5f}, {4.0f, 0.5f, 1.0f}, 1.8f}};  // an overhead beam
    prefab = SceneData::FigurePrefab(layout, SceneData::LoadFigureLook(), c);
    pool = scene.CreateObject("figures")->AddComponent<Pool>(prefab);
  }
  Entities::Figure* Lay(float z) {
    auto* f = dynamic_cast<Entities::Figure*>(pool->Create());
    SetPosition(f, 0.0, 0.0, z);
    return f;
  }
  Engine::Prefab prefab;
  Pool* pool = nullptr;
};

TEST_F(FigureTest, LeavesFiveBehindTheCamera) {
  // Puts the limit at 100 - 5 = 95, with one figure 0.1 on either side of it.
  SetCameraZ(100.0f);
  Entities::Figure* near = Lay(95.1f);
  Frames(1);
  EXPECT_TRUE(near->states.create);
  Entities::Figure* far = Lay(94.9f);
  Frames(1);
  EXPECT_FALSE(far->states.create);
  EXPECT_TRUE(near->states.create);
}

TEST_F(FigureTest, LayingAgainRestoresDestroyedPiecesAndSwitchedOffColliders) {
  Entities::Figure* figure = Lay(50.0f);
  Frames(1);
  auto* left = figure->gameObject()->children()[0]->GetComponent<Entities::Shape>();
  auto* right = figure->gameObject()->children()[1]->GetComponent<Entities::Shape>();
  left->Destroy(true);
  // A protected ball died while passing through: the solid box stayed off.
  right->gameObject()->GetComponent<Engine::BoxCollider>()->SetEnabled(false);
  figure->Destroy(true);
  Entities::Figure* again = Lay(80.0f);
  // The pool must hand back the same object; with a fresh one the checks below would pass without
  // anything being restored.
  ASSERT_EQ(again, figure);
  EXPECT_TRUE(left->states.create);
  EXPECT_TRUE(left->gameObject()->activeInHierarchy());
  EXPECT_TRUE(right->gameObject()->GetComponent<Engine::BoxCollider>()->enabled());
}

TEST_F(FigureTest, AcceptsOnlyItsLateralRanges) {
  Entities::Figure* figure = Lay(50.0f);
  EXPECT_TRUE(figure->Accepts(-4.5f));  // no ranges: anywhere
  // Each pair is a closed range from low to high. 0.5 falls in the gap between them, and {2, 2} is
  // a single point that takes 2.0 but not 2.01.
  figure->positions = {{-1.0f, 0.0f}, {2.0f, 2.0f}};
  struct Case {
    float x;
    bool ok;
  };
  for (const Case c : {Case{-1.0f, true}, Case{0.0f, true}, Case{0.5f, false}, Case{2.0f, true},
                       Case{2.01f, false}})
    EXPECT_EQ(figure->Accepts(c.x), c.ok) << c.x;
}

TEST_F(FigureTest, ShapesAndSpikesTakeTheColourOfTheMomentTheyAreLaid) {
  SetHue(0.1f);
  Entities::Figure* figure = Lay(50.0f);
  // No frame has run since Lay, so the parts must have taken this colour during Create.
  const glm::vec4 first = environment->GetColor();
  auto* shape = figure->gameObject()->children()[0]->GetComponent<Entities::Shape>();
  auto* chi = figure->gameObject()->children()[2]->GetComponent<Entities::Chi>();
  ASSERT_NE(chi->meshButtom, nullptr);
  EXPECT_EQ(shape->mesh->colors.front(), first);
  EXPECT_EQ(chi->mesh->colors.front(), first);        // the spike
  EXPECT_EQ(chi->meshButtom->colors.front(), first);  // and its bottom plate
  SetHue(0.6f);
  Frames(3);
  EXPECT_EQ(shape->mesh->colors.front(), first);  // kept for its whole stay
}

// Overhead beams share one material: the newest laid paints every beam in its colour, while the
// other blocks keep their own material.
TEST_F(FigureTest, BeamsShareOneMaterialThatTheNewestPaints) {
  SetHue(0.1f);
  Entities::Figure* first = Lay(50.0f);
  auto* beam = first->gameObject()->children()[3]->GetComponent<Entities::ShapeShuzi>();
  ASSERT_NE(beam, nullptr);
  auto* beamLook = beam->gameObject()->GetComponent<Engine::MeshRenderer>();
  auto* blockLook = first->gameObject()->children()[0]->GetComponent<Engine::MeshRenderer>();
  const glm::vec4 blockTint = blockLook->material.color;
  EXPECT_EQ(beamLook->material.color, environment->GetColor());
  EXPECT_EQ(beam->mesh->colors.front(), environment->GetColor()) << "and the shape's own rule";
  SetHue(0.6f);
  Entities::Figure* second = Lay(80.0f);
  const glm::vec4 now = environment->GetColor();
  auto* otherLook = second->gameObject()->children()[3]->GetComponent<Engine::MeshRenderer>();
  EXPECT_EQ(otherLook->material.color, now);
  EXPECT_EQ(beamLook->material.color, now) << "the first beam changed with the shared material";
  EXPECT_EQ(blockLook->material.color, blockTint) << "a plain block keeps its own";
}

// The distance sign's posts are roadside signs sharing one paint: each sign laid paints every
// post in the world colour of the moment; the flags keep theirs.
TEST_F(PieceEntities, SignPostsShareThePaintOfTheNewestSign) {
  auto poleOf = [](Corvel::Node* sign) {
    return sign->gameObject()->Find("Pole")->GetComponent<Engine::MeshRenderer>();
  };
  SetHue(0.2f);
  Corvel::Node* first = controller->elements.mileSign->Create();
  Frames(1);
  EXPECT_EQ(poleOf(first)->material.color, environment->GetColor());
  const glm::vec4 flag =
      first->gameObject()->Find("Flag")->GetComponent<Engine::MeshRenderer>()->material.color;
  SetHue(0.7f);
  Corvel::Node* second = controller->elements.mileSign->Create();
  Frames(1);
  EXPECT_EQ(poleOf(second)->material.color, environment->GetColor());
  EXPECT_EQ(poleOf(first)->material.color, environment->GetColor());
  EXPECT_EQ(first->gameObject()->Find("Flag")->GetComponent<Engine::MeshRenderer>()->material.color,
            flag);
}

TEST_F(FigureTest, SpikeGoesUpAndDownForever) {
  Entities::Figure* figure = Lay(50.0f);
  auto* chi = figure->gameObject()->children()[2]->GetComponent<Entities::Chi>();
  // The spike may begin at either end, so the rest of the test is written in terms of start and
  // other instead of up and down.
  const float start = GetPositionY(chi->main);
  ASSERT_TRUE(start == Entities::Chi::kUp || start == Entities::Chi::kDown);
  const float other = start == Entities::Chi::kUp ? Entities::Chi::kDown : Entities::Chi::kUp;
  ASSERT_TRUE(chi->main->GetTween("chiUpAndDown"));
  // Out in 0.2 s and held there, so a third of a second in it is at the other end.
  Frames(18);
  EXPECT_NEAR(GetPositionY(chi->main), other, 1e-4);
  // Then back and forth between the two ends, never beyond them.
  int atStart = 0, atOther = 0;
  // The spike is resting at the other end now, so that stay is marked as already seen and only
  // later arrivals are counted.
  bool wasAtStart = false, wasAtOther = true;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    const float y = GetPositionY(chi->main);
    EXPECT_GE(y, Entities::Chi::kDown - 1e-4f);
    EXPECT_LE(y, Entities::Chi::kUp + 1e-4f);
    const bool s = std::fabs(y - start) < 1e-3f, o = std::fabs(y - other) < 1e-3f;
    // Counts arrivals, not frames: a spike held at an end for ten frames adds 1, on the first of
    // them.
    atStart += s && !wasAtStart;
    atOther += o && !wasAtOther;
    wasAtStart = s;
    wasAtOther = o;
  }
  EXPECT_GE(atStart, 2);  // three seconds: several round trips
  EXPECT_GE(atOther, 2);
  Frames(120);
  EXPECT_TRUE(chi->main->GetTween("chiUpAndDown"));  // and on, for as long as it is laid
  // Returning the figure must stop the endless tween too, or it would go on moving a spike that is
  // in the pool.
  figure->Destroy(true);
  EXPECT_FALSE(chi->main->GetTween("chiUpAndDown"));
}

// ---- decorations and dust ----

TEST_F(PieceEntities, ColumnsLowerPartFollowsTheColourUpperPartKeepsIt) {
  Pool* pool = controller->elements.decoration;
  auto* column = dynamic_cast<Entities::Decoration*>(pool->Create());
  // Two probe vertices either side of the split.
  column->vertices = {{0.0f, 9.99f, 0.0f}, {0.0f, 10.0f, 0.0f}};
  column->colors.assign(2, glm::vec4(0.0f));
  SetHue(0.2f);
  column->SetVertexColor(glm::vec4(0.0f), false);
  const glm::vec4 upper = Environment::HsvToRgb(0.2f, 0.5f, 0.8f - 0.05f);
  EXPECT_EQ(column->colors[1], upper);
  SetHue(0.7f);
  Frames(1);
  EXPECT_EQ(column->colors[0], Environment::HsvToRgb(0.7f, 0.5f, 1.3f));
  EXPECT_GT(column->colors[0].b, 1.0f);  // value above 1 is not clamped
  EXPECT_EQ(column->colors[1], upper);
  EXPECT_EQ(column->mesh->colors, column->colors);
  // A run that draws nothing does not repaint what nobody sees, and repaints once drawn again.
  auto* render = scene.AddSystem<Engine::RenderSystem>(scene);
  render->SetVisibilityWanted(false);
  SetHue(0.4f);
  Frames(1);
  EXPECT_EQ(column->colors[0], Environment::HsvToRgb(0.7f, 0.5f, 1.3f));
  render->SetVisibilityWanted(true);
  Frames(1);
  EXPECT_EQ(column->colors[0], Environment::HsvToRgb(0.4f, 0.5f, 1.3f));
}

TEST_F(PieceEntities, DustDriftsItsSpeedEveryFrame) {
  auto* mote = dynamic_cast<Entities::Dust*>(controller->elements.dust->Create());
  EXPECT_GE(mote->speed, mote->speedMin);
  EXPECT_LE(mote->speed, mote->speedMax);
  // Replaces the random speed so the distance is known: 60 frames of 0.2 make 12, taking z from 60
  // down to 48. The speed is per frame, not per second.
  mote->speed = 0.2;
  SetPosition(mote, 5.0, 1.0, 60.0);
  Frames(60);
  EXPECT_NEAR(GetPositionZ(mote), 48.0f, 1e-3);
}

}  // namespace
}  // namespace Corvel::Application::PiecesTest
