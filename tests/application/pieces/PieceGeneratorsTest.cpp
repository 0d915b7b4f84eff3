// The generators around the obstacles: the free-spot test, boost pads and coins that step past
// obstacles and stop short of the track's end, distance signs of endless runs, dust batches and
// the roadside columns.
#include <cmath>
#include <vector>

#include "application/entities/Shape.h"
#include "application/generators/Boost.h"
#include "application/generators/CoinsGen.h"
#include "application/generators/Decoration.h"
#include "application/generators/Dust.h"
#include "application/generators/FreeSpot.h"
#include "application/generators/SignGen.h"
#include "application/pieces/PiecesScene.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/Layers.h"
#include "application/scene/PiecePrefabs.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::PiecesTest {
namespace {

using namespace Corvel::Helpers;

// Tests set a generator's position and call Create directly, so each call is one attempt at one
// spot; only the boost test drives the generators through the camera. Positions are distances
// along z.
class PieceGenerators : public PiecesScene {
 protected:
  void SetUp() override {
    PiecesScene::SetUp();
    SceneData::BuildPieces(scene, *controller);
    Frames(1);
  }
  // Looks only at the direct children of the generator's object and returns the first match, or
  // null if no child has the component.
  template <typename T>
  T* Component() {
    for (Engine::GameObject* child : controller->generator->gameObject()->children())
      if (auto* c = child->GetComponent<T>()) return c;
    return nullptr;
  }
  // An obstacle block standing on the road at (x, 0, z).
  Entities::Shape* Block(float x, float z, glm::vec3 size = glm::vec3(1.0f)) {
    // Every block gets a parent of its own, so switching one off or adding another doesn't touch
    // the rest.
    Engine::GameObject* figure = scene.CreateObject("Figure");
    SceneData::FigurePart part;
    part.at = {x, z};
    part.size = size;
    return SceneData::BuildFigurePart(scene, figure, part, SceneData::LoadFigureLook(), controller)
        ->GetComponent<Entities::Shape>();
  }
  static std::vector<Corvel::Node*> InUse(Pool* pool) {
    std::vector<Corvel::Node*> out;
    // The pool's list also holds elements waiting for reuse, so those not in use are filtered out.
    // The list's order is kept, and some tests index into it.
    for (Corvel::Node* n : pool->GetElements())
      if (n->states.create) out.push_back(n);
    return out;
  }
};

TEST_F(PieceGenerators, FreeSpotSeesShapesLaidThisFrameAndOnlyTheShapeLayer) {
  Block(0.0f, 100.0f);  // no physics step since: the test must still see it
  Engine::GameObject* other = scene.CreateObject("Road piece");
  other->SetLayer(Layers::kPlane);
  other->transform().SetLocalPosition({0.0f, 0.0f, 200.0f});
  // The last case is centred on this box, so only its layer can make that spot free.
  other->AddComponent<Engine::BoxCollider>(glm::vec3(2.0f));
  struct Case {
    glm::vec3 centre;
    bool free;
  };
  const Case cases[] = {
      {{0.0f, 0.1f, 100.0f}, false},  // right on it
      {{3.5f, 0.1f, 100.0f}, false},  // the box's edge reaches the block's trigger
      {{4.0f, 0.1f, 100.0f}, true},   // just clear of it
      {{0.0f, 0.1f, 104.0f}, true},
      {{0.0f, 0.1f, 200.0f}, true},  // colliders on other layers do not block
  };
  for (const Case& c : cases)
    EXPECT_EQ(Generators::IsFreeSpot(controller, c.centre, glm::vec3(3.0f)), c.free)
        << c.centre.x << "," << c.centre.z;
}

TEST_F(PieceGenerators, BlockedSpotsMoveTenOnFreeOnesLayAndMoveFifty) {
  struct Case {
    const char* name;
    Generators::Components* component;
    Pool* pool;
    float y;
  };
  // The heights differ: pads lie 0.1 above the road and coins directly on it.
  const Case cases[] = {
      {"boost", Component<Generators::Boost>(), controller->elements.boost.elements, 0.1f},
      {"coin", Component<Generators::CoinsGen>(), controller->elements.coin.elements, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.component, nullptr);
    // A block across the whole road: every x is taken.
    Entities::Shape* wall = Block(0.0f, 60.0f, {12.0f, 2.0f, 2.0f});
    c.component->position = 60.0;
    c.component->Create();
    // A blocked try lays nothing and moves on by the short step, 60 to 70. The free try then lays
    // at 70 and moves on by 50, to 120.
    EXPECT_EQ(c.component->position, 70.0);
    EXPECT_EQ(c.pool->Count(), 0);
    // Also clears the road for the next case, which puts up its own wall at the same place.
    wall->gameObject()->SetActive(false);
    c.component->Create();
    EXPECT_EQ(c.component->position, 120.0);
    ASSERT_EQ(c.pool->Count(), 1);
    const glm::vec3 p = GetPosition(InUse(c.pool)[0]);
    EXPECT_EQ(p.z, 70.0f);
    EXPECT_FLOAT_EQ(p.y, c.y);
    // Spots stay within 4 of the middle, which is why a wall 12 wide, reaching 6 to each side,
    // blocks all of them.
    EXPECT_LE(std::fabs(p.x), 4.0f);
  }
}

TEST_F(PieceGenerators, NoBoostWithinAHundredOfTheTracksEnd) {
  auto* boost = Component<Generators::Boost>();
  boost->Reset();
  EXPECT_EQ(boost->position, 150.0);  // starts at the look-ahead
  // Goes past the track's end at 2280, so the generator has every chance to lay a pad too late.
  for (float z = 0.0f; z <= 2400.0f; z += 20.0f) {
    SetCameraZ(z);
    controller->generator->UpdateComponents();
  }
  const auto pads = InUse(controller->elements.boost.elements);
  ASSERT_FALSE(pads.empty());
  float last = 0.0f;
  for (Corvel::Node* pad : pads) last = std::max(last, GetPositionZ(pad));
  // The limit is 2280 - 100 = 2180. From 150 in free steps of 50 the last pad falls at 2150, since
  // 2200 would be over; the lower bound catches a generator that stops too early.
  EXPECT_LT(last, 2180.0f);
  EXPECT_GE(last, 2180.0f - 50.0f);
}

TEST_F(PieceGenerators, DistanceSignsOnlyInEndlessRuns) {
  auto* sign = Component<Generators::SignGen>();
  controller->gameType = Controller::GameType::NORMAL;
  // Reset is what reads the game type, so it must follow each change of gameType and come before
  // Create.
  sign->Reset();
  sign->Create();
  EXPECT_FALSE(sign->active);
  EXPECT_EQ(controller->elements.mileSign->Count(), 0);

  controller->gameType = Controller::GameType::ENDLESS;
  sign->Reset();
  PlacePlayer(0.0f, 0.5f, 10.0f);
  sign->Create();
  const auto posts = InUse(controller->elements.mileSign);
  ASSERT_EQ(posts.size(), 4u);
  const float xs[] = {-3.5f, -1.2f, 1.1f, 3.5f};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(GetPosition(posts[i]), glm::vec3(xs[i], 1.0f, 0.0f));
  Corvel::Entities::Text* label = controller->elements.mileText;
  EXPECT_TRUE(label->states.create);
  // The label hangs 30 beyond the posts, which stand at z 0; the second sign repeats this with
  // 2030 and 2060.
  EXPECT_EQ(GetPosition(label), glm::vec3(0.0f, 2.5f, 30.0f));
  auto* text = label->gameObject()->GetComponent<Engine::TextMesh>();
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(sign->position, 2000.0);

  // The next one, laid while the player is at 1000 + a bit (rounded to 2000), behind a block.
  Block(0.0f, 2000.0f, {2.0f, 2.0f, 2.0f});
  // Past the halfway mark of 1000, so the label rounds up to 2000, where the player at 10 gave 0.
  SetPositionZ(player, 1100.0);
  // Brings both 2000 and 2030 within the look-ahead of 150.
  SetCameraZ(1900.0f);
  sign->Create();
  // The block stops the whole row, and the sign moves on by 10 as pads and coins do.
  EXPECT_EQ(sign->position, 2010.0);
  // Skips well clear of the block, which is only 2 deep, so this attempt succeeds.
  sign->position = 2030.0;
  sign->Create();
  EXPECT_EQ(text->text, "2000");
  EXPECT_EQ(GetPositionZ(label), 2060.0f);
}

TEST_F(PieceGenerators, DustBatchesDoubleWhileThePlayerIsBoosting) {
  auto* dust = Component<Generators::Dust>();
  // Equal ends take the chance out of the batch size and the step, so exact numbers can be
  // checked: 3 motes, or 6 when boosting, and 50 + 7 = 57.
  dust->countMin = dust->countMax = 3;
  dust->stepMin = dust->stepMax = 7;
  PlacePlayer(0.0f, 0.5f, 10.0f);
  Pool* pool = controller->elements.dust;
  for (const double boost : {0.0, 2.5}) {
    pool->Clear();
    player->boost = boost;
    const double before = dust->position;
    dust->position = 50.0;
    dust->Create();
    EXPECT_EQ(pool->Count(), boost > 0.0 ? 6 : 3) << before;
    EXPECT_EQ(dust->position, 57.0);
    for (Corvel::Node* mote : InUse(pool)) {
      const glm::vec3 p = GetPosition(mote);
      // Motes may lie on either side, so the distance from the middle is checked without its sign.
      // No frame has run, so they haven't drifted from z 50 yet.
      EXPECT_GE(std::fabs(p.x), dust->positionMinX);
      EXPECT_LE(std::fabs(p.x), dust->positionMaxX);
      EXPECT_EQ(p.z, 50.0f);
    }
  }
}

TEST_F(PieceGenerators, ColumnsOnBothSidesOfTheRoad) {
  auto* columns = Component<Generators::Decoration>();
  columns->position = 40.0;
  columns->Create();
  // Read through curDecoration, the pool the generator is using at the moment.
  const auto laid = InUse(controller->elements.curDecoration);
  ASSERT_EQ(laid.size(), 2u);
  EXPECT_GT(GetPositionX(laid[0]), 0.0f);  // right side first
  EXPECT_LT(GetPositionX(laid[1]), 0.0f);
  for (Corvel::Node* c : laid) {
    const glm::vec3 p = GetPosition(c);
    EXPECT_GE(std::fabs(p.x), 12.0f);
    EXPECT_LE(std::fabs(p.x), 17.0f);
    EXPECT_EQ(p.y, -4.0f);
    EXPECT_EQ(p.z, 40.0f);
    EXPECT_GE(GetScaleY(c), 0.1f);
    EXPECT_LE(GetScaleY(c), 2.0f);
  }
  // The next pair comes 20 to 40 further on, counted from 40.
  EXPECT_GE(columns->position, 60.0);
  EXPECT_LE(columns->position, 80.0);
}

}  // namespace
}  // namespace Corvel::Application::PiecesTest
