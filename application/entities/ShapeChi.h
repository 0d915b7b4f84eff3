#pragma once
// The moving spike of a Chi. Its parent Chi paints it and moves it, so its own activation does
// nothing (not even the node's hook).
#include <string>

#include "application/entities/Shape.h"

namespace Corvel::Application::Entities {

class ShapeChi : public Shape {
 public:
  using Shape::Shape;
  std::string ClassName() const override { return "ShapeChi"; }

  void OnActivated() override {}
};

}  // namespace Corvel::Application::Entities
