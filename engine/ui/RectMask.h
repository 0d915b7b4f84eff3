#pragma once
// Clips the object's subtree to the object's own rectangle: what lies outside is neither drawn nor
// hit by the pointer (the viewport of a scroll view). Masks nest: each clips to the intersection
// with the masks above it.
#include <string>

#include "engine/scene/Component.h"

namespace Engine {

class RectMask : public Component {
 public:
  std::string ClassName() const override { return "RectMask"; }
};

}  // namespace Engine
