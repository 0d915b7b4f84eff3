// The helper families: which components they reach, and how the tween helpers chain.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Helpers.h"
#include "framework/Node.h"

namespace {

using namespace Corvel::Helpers;

class HelpersTest : public ::testing::Test {
 protected:
  // An object with the given components and a node, woken and created.
  template <typename... Cs>
  Corvel::Node* Make() {
    auto* o = scene.CreateObject("n");
    (o->AddComponent<Cs>(), ...);
    auto* n = o->AddComponent<Corvel::Node>();
    // This has to be set before the first frame below, which would otherwise switch the node off.
    n->autocreate = true;
    o->Awaken();
    scene.Start();
    // A frame of no length lets the node be created without using up tween time. A test can
    // therefore make another node while earlier tweens are under way and not move them on.
    scene.Frame(0.0);
    return n;
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest step. 0.29 * 100 is slightly below 29 in floating point and
    // would lose a step if it were just cut off.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) scene.Frame(0.01);
  }
  Engine::Scene scene;
};

TEST_F(HelpersTest, SetFadeReachesAllGetterAndTweenTheFirst) {
  Corvel::Node* n = Make<Engine::RectTransform, Engine::Image, Engine::Text>();
  auto* img = n->gameObject()->GetComponent<Engine::Image>();
  auto* txt = n->gameObject()->GetComponent<Engine::Text>();
  img->color = {1, 0, 0, 1};
  txt->color = {0, 1, 0, 1};
  // Only the alpha changes; both components keep their own red, green and blue.
  SetFade(n, 0.5);
  EXPECT_EQ(img->color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(txt->color, glm::vec4(0, 1, 0, 0.5f));
  n->Sequence({Fade(n, 1.0, 0.0)});
  Run(1.1);
  EXPECT_FLOAT_EQ(img->color.a, 0.0f);
  EXPECT_FLOAT_EQ(txt->color.a, 0.5f) << "the tween acts on the image only";
}

TEST_F(HelpersTest, TweenHelperWithoutItsComponentOpensNothing) {
  Corvel::Node* n = Make<>();
  EXPECT_EQ(Fade(n, 1.0, 0.0), nullptr);
  EXPECT_EQ(Color(n, 1.0, 1, 1, 1, 1), nullptr);
  EXPECT_TRUE(n->GetTweens().empty());
  // Without a component the getters fall back to fixed values. They differ in alpha: the color is
  // opaque black, yet the fade is 0.
  EXPECT_EQ(GetColor(n), glm::vec4(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(GetFade(n), 0.0f);
  EXPECT_FLOAT_EQ(GetWidth(n), 0.0f);
  EXPECT_FLOAT_EQ(GetProgress(n), 0.0f);
}

TEST_F(HelpersTest, PositionRotationScaleShortForms) {
  Corvel::Node* n = Make<>();
  SetPosition(n, 1, 2, 7);
  SetPosition(n, 3, 4);
  EXPECT_EQ(GetPosition(n), glm::vec3(3, 4, 7)) << "z kept";
  SetPositionZ(n, 9);
  EXPECT_EQ(GetPosition(n), glm::vec3(3, 4, 9));
  SetRotation(n, 10, 20, 30);
  // Unlike the short form of SetPosition, which keeps z, the single angle sets z and clears the
  // other two.
  SetRotation(n, 45);
  EXPECT_EQ(GetRotation(n), glm::vec3(0, 0, 45)) << "x and y reset";
  SetScale(n, 2);
  SetScaleY(n, 3);
  EXPECT_EQ(n->gameObject()->transform().localScale(), glm::vec3(2, 3, 2));
}

TEST_F(HelpersTest, UiElementMovesByItsAnchoredPosition) {
  Corvel::Node* n = Make<Engine::RectTransform>();
  auto* rt = n->gameObject()->GetComponent<Engine::RectTransform>();
  n->gameObject()->transform().SetLocalPosition({0, 0, 5});
  SetPosition(n, 30, 40);
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(30, 40));
  // For a UI element the z getter still reads the transform, while GetPosition returns the
  // anchored position with z as 0.
  EXPECT_FLOAT_EQ(GetPositionZ(n), 5.0f);
  EXPECT_EQ(GetPosition(n), glm::vec3(30, 40, 0));
  rt->sizeDelta = {120, 80};
  EXPECT_FLOAT_EQ(GetWidth(n), 120.0f);
  SetScale(n, 0.5);
  EXPECT_FLOAT_EQ(GetHeightScaled(n), 40.0f);
}

TEST_F(HelpersTest, DelayThenFadeRunsInOrder) {
  Corvel::Node* n = Make<Engine::SpriteRenderer>();
  auto* sr = n->gameObject()->GetComponent<Engine::SpriteRenderer>();
  // The helpers add to the node's open sequence as they are called, and a braced list is evaluated
  // from left to right, so the written order is the playing order. The fade covers 0.5 to 0.7 s;
  // the checks fall at 0.45, 0.6 and 0.8 s.
  n->Sequence({Delay(n, 0.5), Fade(n, 0.2, 0.0)});
  Run(0.45);
  EXPECT_FLOAT_EQ(sr->color.a, 1.0f) << "still waiting";
  Run(0.15);
  EXPECT_GT(sr->color.a, 0.0f);
  EXPECT_LT(sr->color.a, 1.0f);
  Run(0.2);
  EXPECT_FLOAT_EQ(sr->color.a, 0.0f);
}

TEST_F(HelpersTest, ScaleShortFormAndTurnsBeyond360) {
  Corvel::Node* a = Make<>();
  Corvel::Node* b = Make<>();
  a->Sequence({Scale(a, 0.3, 2)});
  b->Sequence({Scale(b, 0.3, 2, 2, 2)});
  Corvel::Node* c = Make<>();
  // A single angle turns about z. The result is not brought back into 0 to 360, so the check can
  // tell two turns from none.
  c->Sequence({RotateBy(c, 1.0, 720)});
  Run(0.5);
  EXPECT_EQ(a->gameObject()->transform().localScale(), b->gameObject()->transform().localScale());
  Run(0.6);
  EXPECT_NEAR(GetRotationZ(c), 720.0f, 1e-3f) << "two whole turns";
}

TEST_F(HelpersTest, MoveByTweensAddUp) {
  Corvel::Node* n = Make<>();
  n->Sequence({MoveBy(n, 0.5, 1, 0, 0)});
  // Both sequences play at the same time, so each must add its own change. If each wrote its start
  // plus its offset, the later one would wipe out the other's move.
  n->Sequence({MoveBy(n, 0.5, 0, 2, 0)});
  Run(0.6);
  const glm::vec3 p = GetPosition(n);
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
}

TEST_F(HelpersTest, LoopsAndPerLoopCallback) {
  Corvel::Node* n = Make<>();
  int loops = 0;
  // The count is the total number of runs, and the callback runs after each. Three runs take 0.3
  // s, so the rest of the second would reveal a fourth.
  n->Sequence({Delay(n, 0.1), Loops(n, 3, LoopType::Restart), Complete(n, [&] { ++loops; })});
  Run(1.0);
  EXPECT_EQ(loops, 3);
}

}  // namespace
