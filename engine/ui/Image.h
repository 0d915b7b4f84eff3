#pragma once
// A UI picture: a sprite stretched over the element's rectangle, tinted by `color`. A Filled
// image shows only the part given by fillAmount (0 nothing, 1 all), growing from `fillOrigin`:
//   Horizontal: 0 left, 1 right;  Vertical: 0 bottom, 1 top;
//   Radial360:  0 bottom, 1 right, 2 top, 3 left, sweeping clockwise unless fillClockwise is false.
// The whole rectangle is hit-tested, whatever the fill.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string ClassName() const override { return "Image"; }

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped into [0, 1]; NaN counts as 0.
  void SetFillAmount(float amount);

  // Resizes the RectTransform to the sprite's natural size in pixels (one pixel per canvas
  // unit). Nothing happens without a sprite or a RectTransform.
  void SetNativeSize();

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace Engine
