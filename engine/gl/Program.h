#pragma once
// A linked GLSL program with cached uniform locations. Needs a current GL context.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/gl/GlApi.h"

namespace Engine::Gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; on failure returns false with the compiler's log in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  GLint Location(const char* name);
  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, const glm::vec2& v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, const glm::vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, const glm::vec4& v) {
    glUniform4f(Location(name), v.x, v.y, v.z, v.w);
  }
  void Set(const char* name, const glm::mat4& m);

 private:
  // Looked up by the caller's literal as it is: no string is built per uniform set.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace Engine::Gl
