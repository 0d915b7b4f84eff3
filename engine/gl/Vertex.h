#pragma once
// The one vertex layout every backend buffer uses: position, colour (RGBA), normal, texture
// coordinate. The 3D pass and the UI pass share it (the UI ignores the normal and z).
#include <glm/glm.hpp>

namespace Engine::Gl {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec4 color{1.0f};
  glm::vec3 normal{0.0f, 0.0f, -1.0f};
  glm::vec2 uv{0.0f};
};

}  // namespace Engine::Gl
