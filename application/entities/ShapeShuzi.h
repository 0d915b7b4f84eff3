#pragma once
// An obstacle shape whose material is shared with every shape of its kind (the overhead beams):
// when one is laid it takes the world colour as any shape does, and so does the shared material,
// so every beam still on the road turns to the newest one's colour.
#include <memory>
#include <string>

#include "application/entities/Shape.h"
#include "application/entities/SharedPaint.h"

namespace Corvel::Application::Entities {

class ShapeShuzi : public Shape {
 public:
  using Shape::Shape;
  std::string ClassName() const override { return "ShapeShuzi"; }

  void OnActivated() override;

  std::shared_ptr<SharedPaint> material;
};

}  // namespace Corvel::Application::Entities
