/*
 * Compiles and links a pair of shaders, then sets uniforms by name through a cache of locations.
 * Build comes first, and Use before any Set, since glUniform calls write to the program in use.
 */
#include "engine/gl/Program.h"

#include <glm/gtc/type_ptr.hpp>

namespace Engine::Gl {
namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint s = glCreateShader(type);
  // GL joins both strings, so the version line stays ahead of the source, as GLSL requires.
  const char* parts[] = {kShaderHeader, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked here and go with the program, whether or not it links.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(id_);
    // Keeps the destructor from deleting it again.
    id_ = 0;
    return false;
  }
  return true;
}

GLint Program::Location(const char* name) {
  auto it = locations_.find(std::string_view(name));
  if (it != locations_.end()) return it->second;
  // A name the linked program lacks gives -1, cached too; glUniform calls ignore it.
  const GLint loc = glGetUniformLocation(id_, name);
  locations_.emplace(name, loc);
  return loc;
}

void Program::Set(const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace Engine::Gl
