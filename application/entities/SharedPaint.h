#pragma once
// One colour shared by several renderers, as if they drew with one material: painting it
// repaints every renderer that joined it. The pieces built from one template join the same
// paint, so the newest one laid recolours all of its kind on the road.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

namespace Corvel::Application::Entities {

class SharedPaint {
 public:
  void Join(Engine::Renderer* renderer) {
    if (renderer) renderers_.push_back(renderer);
  }
  void Paint(const glm::vec4& c) {
    color = c;
    for (Engine::Renderer* r : renderers_) r->material.color = c;
  }
  size_t Size() const { return renderers_.size(); }

  glm::vec4 color{1.0f};

 private:
  // Renderers of pooled pieces: they live as long as the scene, as the paint's holders do.
  std::vector<Engine::Renderer*> renderers_;
};

}  // namespace Corvel::Application::Entities
