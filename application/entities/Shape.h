#pragma once
// An obstacle block of a figure, tagged "SHAPE" and lying on the SHAPE layer. It carries a solid
// box (what a ball crashes into) and a slightly larger trigger box (what the bots' vision and the
// generators' free-spot test see). Balls carry the rules for touching it; the shape itself only
// takes the world colour when it appears.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application {
class Environment;
}

namespace Corvel::Application::Entities {

class Shape : public Element {
 public:
  // `world`: the environment whose colour it takes (none: it keeps its own).
  explicit Shape(Environment* world = nullptr) : world_(world) {}

  std::string ClassName() const override { return "Shape"; }

  // Paints the mesh in the environment's current colour.
  void OnActivated() override;

  // Switches every box collider of the shape's object on again. A protected ball switches the
  // solid box off for a moment to pass through; if that ball is destroyed meanwhile, nothing
  // else would ever switch it back, so the figure does this whenever it is laid again.
  void EnableColliders();

 protected:
  Environment* world_;
};

}  // namespace Corvel::Application::Entities
