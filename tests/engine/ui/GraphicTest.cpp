// Images (fill, native size) and canvas-group alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// NaN compares false with everything, so plain range checks can let it through; here it has to end
// up as 0.
TEST(ImageTest, FillAmountIsClampedIntoZeroToOne) {
  const std::pair<float, float> cases[] = {
      {-0.5f, 0.0f},
      {0.0f, 0.0f},
      {0.3f, 0.3f},
      {1.0f, 1.0f},
      {1.7f, 1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
  };
  Engine::Image image;
  EXPECT_EQ(image.fillAmount(), 1.0f);
  for (auto [in, out] : cases) {
    image.SetFillAmount(in);
    EXPECT_EQ(image.fillAmount(), out) << in;
  }
}

TEST(ImageTest, NativeSizeComesFromTheSprite) {
  Engine::Scene scene;
  Engine::GameObject* o = scene.CreateObject("Icon");
  auto* rt = o->AddComponent<Engine::RectTransform>();
  auto* image = o->AddComponent<Engine::Image>();
  image->SetNativeSize();  // no sprite: nothing changes
  // The size a new RectTransform starts with.
  EXPECT_EQ(rt->sizeDelta, glm::vec2(100, 100));
  image->sprite = Engine::Sprite::Make("coin", {64, 48});
  image->SetNativeSize();
  EXPECT_EQ(rt->sizeDelta, glm::vec2(64, 48));
  // Native size is the sprite's size in pixels; the bounds are that size divided by 100.
  EXPECT_EQ(image->sprite->bounds(), glm::vec2(0.64f, 0.48f));
}

// Lets a label lie over a button without taking the pointer from it.
TEST(GraphicTest, TextIsNotARaycastTargetByDefault) {
  EXPECT_TRUE(Engine::Image().raycastTarget);
  EXPECT_FALSE(Engine::Text().raycastTarget);
}

TEST(CanvasGroupTest, EffectiveAlphaIsTheProductOfEnabledGroupsUpTheChain) {
  Engine::Scene scene;
  Engine::GameObject* root = scene.CreateObject("Canvas");
  root->AddComponent<Engine::Canvas>();
  Engine::GameObject* popup = scene.CreateObject("Popup", root);
  Engine::GameObject* panel = scene.CreateObject("Panel", popup);
  Engine::GameObject* label = scene.CreateObject("Label", panel);
  auto* outer = popup->AddComponent<Engine::CanvasGroup>();
  auto* inner = panel->AddComponent<Engine::CanvasGroup>();
  auto* text = label->AddComponent<Engine::Text>();
  text->color = {1, 1, 1, 0.8f};
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  // The label has no group of its own, yet the walk up multiplies both ancestors: 0.5 * 0.5. The
  // text's own alpha of 0.8 then gives 0.2, while its red channel stays unscaled.
  EXPECT_FLOAT_EQ(Engine::CanvasGroup::AlphaAt(*label), 0.25f);
  EXPECT_FLOAT_EQ(inner->EffectiveAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(outer->EffectiveAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(text->EffectiveColor().a, 0.2f);
  EXPECT_FLOAT_EQ(text->EffectiveColor().r, 1.0f);
  // A disabled group counts as 1, which leaves the outer 0.5.
  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(Engine::CanvasGroup::AlphaAt(*label), 0.5f);
  outer->alpha = 3.0f;  // out-of-range alphas are clamped
  // The inner group is still disabled, so this is the outer group's clamped alpha alone.
  EXPECT_FLOAT_EQ(Engine::CanvasGroup::AlphaAt(*label), 1.0f);
}

}  // namespace
