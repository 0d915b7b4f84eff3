#pragma once
// The up-and-down spike obstacle: a fixed bottom plate (`buttom`) and a spike (`main`, a
// ShapeChi) that goes up to y 0 and down to y -2.5, 0.2 s each way with a 0.2 s hold at either
// end, for as long as the Chi is active. Both parts take the world colour when the Chi appears.
// The inherited mesh, vertices and colors are those of `main`.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "application/entities/Element.h"

namespace Engine {
class Mesh;
}

namespace Corvel::Application {
class Environment;
}

namespace Corvel::Application::Entities {

class ShapeChi;

class Chi : public Element {
 public:
  // `world`: the environment whose colour it takes (none: it keeps its own).
  explicit Chi(Environment* world = nullptr) : world_(world) {}

  static constexpr float kUp = 0.0f;      // main's y when up
  static constexpr float kDown = -2.5f;   // main's y when down (sunk in the road)
  static constexpr double kTravel = 0.2;  // seconds from one end to the other
  static constexpr double kHold = 0.2;    // seconds held at the far end of each leg

  std::string ClassName() const override { return "Chi"; }

  // Takes the meshes of `main` and `buttom`.
  void OnStart() override;
  // Takes the same meshes ahead of use, for an element made before it is needed.
  void Prepare() override;
  // Repaints, then starts the motion from a randomly chosen end.
  void OnActivated() override;
  // Repaints `main` and then `buttom`.
  void SetVertexColor(const glm::vec4& color) override;

  ShapeChi* main = nullptr;
  Corvel::Node* buttom = nullptr;
  Engine::Mesh* meshButtom = nullptr;
  std::vector<glm::vec4> colorsButtom;
  std::vector<glm::vec3> verticesButtom;
  bool isMoveDown = false;  // which way main goes next

 protected:
  Environment* world_;
};

}  // namespace Corvel::Application::Entities
