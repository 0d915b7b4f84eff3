#pragma once
// The OpenGL functions the renderer calls, and the one line each shader source starts with. The
// desktop gets OpenGL 3.3 core through libepoxy; the browser build gets WebGL2 (OpenGL ES 3.0)
// from emscripten, which wants its own version line and default precisions. Every shader in
// Shaders.h is written once, in the language both understand.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Gl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
// WebGL2 has no fragment-count query (only "any sample passed"): frames count no fragments.
inline constexpr bool kCanCountFragments = false;
inline constexpr GLenum kFragmentQuery = GL_ANY_SAMPLES_PASSED;
inline void ClearDepthToFar() { glClearDepthf(1.0f); }
inline GLuint64 QueryResult(GLuint query) {
  GLuint result = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &result);
  return result;
}
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
inline constexpr bool kCanCountFragments = true;
inline constexpr GLenum kFragmentQuery = GL_SAMPLES_PASSED;
inline void ClearDepthToFar() { glClearDepth(1.0); }
inline GLuint64 QueryResult(GLuint query) {
  GLuint64 result = 0;
  glGetQueryObjectui64v(query, GL_QUERY_RESULT, &result);
  return result;
}
#endif

}  // namespace Engine::Gl
