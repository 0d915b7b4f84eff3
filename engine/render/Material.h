#pragma once
// What a renderer draws with: a shader by name, a colour, an optional texture by name and named
// float parameters. Renderers hold their material by value, so changing one renderer's material
// never changes another's.
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string shader;     // empty: the backend's default lit shader
  glm::vec4 color{1.0f};  // multiplies the vertex colours and the texture
  std::string texture;    // empty: no texture

  void SetFloat(const std::string& name, float value);
  // The parameter's value, or `fallback` when it was never set.
  float GetFloat(const std::string& name, float fallback = 0.0f) const;
  bool HasFloat(const std::string& name) const;
  // Every parameter in the order they were first set.
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace Engine
