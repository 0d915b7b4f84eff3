#pragma once
// An obstacle shape whose renderer's material takes the world colour too (besides its vertex
// colours), for pieces drawn with a plain, untextured tint.
#include <string>

#include "application/entities/Shape.h"

namespace Corvel::Application::Entities {

class ShapeShuzi : public Shape {
 public:
  std::string ClassName() const override { return "ShapeShuzi"; }

  void OnActivated() override;
};

}  // namespace Corvel::Application::Entities
