#pragma once
// A segment of the road, 5 units long, tagged "PLANE": the ordinary striped segment and the
// finish segment are both planes (they differ only in look). Balls react to planes; a plane has
// no rules of its own beyond the element's (it takes its colour from whoever lays it and leaves
// 100 units behind the camera).
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class Plane : public Element {
 public:
  static constexpr float kLength = 5.0f;     // along z; segments are laid 5 apart
  static constexpr float kWidth = 10.0f;     // across x, the playable -4.5..4.5 plus a margin
  static constexpr float kThickness = 1.0f;  // top face at the segment's y

  std::string ClassName() const override { return "Plane"; }
};

}  // namespace Corvel::Application::Entities
