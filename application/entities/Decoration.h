#pragma once
// A tall column beside the road. Its lower part (mesh y below 10) follows the world colour every
// frame, brighter than the road (in a run that draws, as nobody else sees it); its upper part keeps
// the slightly darker colour of the moment it was laid.
#include <glm/glm.hpp>
#include <string>

#include "application/entities/Element.h"

namespace Engine {
class RenderSystem;
}

namespace Corvel::Application {
class Environment;
}

namespace Corvel::Application::Entities {

class Decoration : public Element {
 public:
  // `world`: the environment whose colour it takes (none: it keeps its own).
  explicit Decoration(Environment* world = nullptr) : world_(world) {}

  static constexpr float kSplitY = 10.0f;      // mesh y from which the upper part starts
  static constexpr float kLowerValue = 0.5f;   // value added for the lower part
  static constexpr float kUpperValue = 0.05f;  // value taken off for the upper part

  std::string ClassName() const override { return "Decoration"; }

  void OnCreate() override;
  void Tick() override;
  using Element::SetVertexColor;
  // Repaints from the environment's hue, saturation and value (`color` is not used): lower
  // vertices always, upper vertices only when `update` is false.
  virtual void SetVertexColor(const glm::vec4& color, bool update);

 private:
  Engine::RenderSystem* render_ = nullptr;  // found at the first tick

 protected:
  Environment* world_;
};

}  // namespace Corvel::Application::Entities
