#pragma once
// GLSL sources of the backend's three programs, written once for GLSL 3.30 and GLSL ES 3.00:
// Program::Build puts the version line of the GL in use in front (see GlApi.h).
//
// World: every 3D draw. Per-instance model matrix and tint (constant attributes for the CPU-built
// trails, particles and text). The bend moves each vertex sideways and up by the scene's
// _Curvature_x / _Curvature_y times d^2 times kBendScale, d being the vertex's distance ahead of
// the camera along z, so the far road curves away while the near road stays put. Linear fog by
// the distance to the camera. Lighting: ambient plus one soft directional light on the faces'
// normals, with a specular glint and rim for glossy surfaces.
//
// The world's programs come from one source, each made for one texture mode: a software renderer
// runs every branch of a shader for every pixel, so a program samples only the texture its draws
// use. Opaque ones have no discard (so the depth test can run before shading) and come in four
// kinds, untextured or textured, with and without the glint code (an untextured matte surface is
// most of the world). Blended ones, one per texture mode, drop fragments that would add nothing;
// the text program is the blended one of the font's coverage with the depth test made in the
// shader against a depth texture (texts drawn at full resolution over a world drawn smaller and
// scaled up: the texture holds that world's depths).
//
// Post: draws a frame texture over the screen, blended toward its luminance by `intensity`.
// Upscale: draws a world drawn at a lower resolution over the whole frame, colours filtered.
// Ui: screen-pixel triangles, textured or tinted (images) or a font's coverage (texts).
#include <string>

namespace Engine::Gl::Shaders {

// The bend at d = 100 with a factor of 1 moves a vertex 10 units: gentle over the fog range.
inline constexpr float kBendScale = 0.001f;

// Texture modes shared by the world and UI programs.
inline constexpr int kNoTexture = 0;
inline constexpr int kColorTexture = 1;
inline constexpr int kCoverageTexture = 2;  // font atlas: the red channel is the alpha
inline constexpr int kRoundSprite = 3;      // a soft disc from the texture coordinates

inline constexpr const char* kWorldVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec2 uCurvature;
uniform float uBendScale;
out vec4 vColor;
out vec3 vNormal;
out vec2 vUv;
out vec3 vToEye;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vToEye = uEye - world.xyz;
  float d = world.z - uEye.z;
  world.xy += uCurvature * (d * d * uBendScale);
  vColor = aColor * iColor;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// The world's fragment shader without its version line: WorldFragment() makes the programs'
// sources from it.
inline constexpr const char* kWorldFragmentBody = R"(
in vec4 vColor;
in vec3 vNormal;
in vec2 vUv;
in vec3 vToEye;
uniform sampler2D uTexture;
uniform int uTextureMode;
uniform int uLit;
uniform float uGloss;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec4 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
#ifdef DEPTH_TEXTURE
uniform sampler2D uDepth;
uniform vec2 uFrameOrigin;
uniform vec2 uFrameSize;
#endif
out vec4 fragColor;
void main() {
#ifdef DEPTH_TEXTURE
  if (gl_FragCoord.z >= texture(uDepth, (gl_FragCoord.xy - uFrameOrigin) / uFrameSize).r) discard;
#endif
  vec4 c = vColor;
#ifdef TEXTURE_MODE
  const int textureMode = TEXTURE_MODE;
#else
  int textureMode = uTextureMode;
#endif
  if (textureMode == 1) c *= texture(uTexture, vUv);
  else if (textureMode == 2) c.a *= texture(uTexture, vUv).r;
  else if (textureMode == 3) c.a *= clamp((0.5 - length(vUv - vec2(0.5))) * 8.0, 0.0, 1.0);
#ifdef DISCARD_CLEAR
  if (c.a <= 0.002) discard;
#endif
  vec3 eye = normalize(vToEye);
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (dot(n, eye) < 0.0) n = -n;
    vec3 l = -uLightDirection;
    float diffuse = max(dot(n, l), 0.0);
    vec3 light = uAmbient + (vec3(1.0) - uAmbient) * diffuse;
    vec3 rgb = c.rgb * light;
#ifndef MATTE
    if (uGloss > 0.0) {
      float glint = pow(max(dot(n, normalize(l + eye)), 0.0), 40.0);
      float rim = pow(1.0 - max(dot(n, eye), 0.0), 3.0);
      rgb += vec3(glint * 0.6 + rim * 0.35) * uGloss;
    }
#endif
    c.rgb = rgb;
  }
  if (uFog == 1) {
    float f = clamp((length(vToEye) - uFogStart) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor.rgb, f);
  }
  fragColor = c;
}
)";

struct WorldVariant {
  bool discardClear = false;  // blended: drops fragments that would add nothing
  bool depthTexture = false;  // tests against the depths of a texture (texts over a scaled world)
  int textureMode = -1;       // the only texture mode it draws with (-1: uTextureMode's)
  bool matte = false;         // never glints (uGloss is 0)
};

inline std::string WorldFragment(const WorldVariant& v) {
  return std::string(v.discardClear ? "#define DISCARD_CLEAR\n" : "") +
         (v.depthTexture ? "#define DEPTH_TEXTURE\n" : "") +
         (v.textureMode >= 0 ? "#define TEXTURE_MODE " + std::to_string(v.textureMode) + "\n"
                             : std::string()) +
         (v.matte ? "#define MATTE\n" : "") + kWorldFragmentBody;
}

inline constexpr const char* kPostVertex = R"(out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPostFragment = R"(in vec2 vUv;
uniform sampler2D uFrame;
uniform float uIntensity;
out vec4 fragColor;
void main() {
  vec4 c = texture(uFrame, vUv);
  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(l), clamp(uIntensity, 0.0, 1.0)), c.a);
}
)";

inline constexpr const char* kUpscaleFragment = R"(in vec2 vUv;
uniform sampler2D uFrame;
out vec4 fragColor;
void main() { fragColor = texture(uFrame, vUv); }
)";

inline constexpr const char* kUiVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform vec2 uScreen;  // the buffer's size in pixels
uniform vec2 uOrigin;  // where the picture's corner lies in it
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = vec4((aPosition.xy + uOrigin) / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The interface's fragment shader without its version line: UiFragment() makes its two programs,
// one for images (the texture's colours) and one for texts (the font atlas' coverage), so each
// pixel samples the texture once.
inline constexpr const char* kUiFragmentBody = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef COVERAGE
  c.a *= texture(uTexture, vUv).r;
#else
  c *= texture(uTexture, vUv);
#endif
  fragColor = c;
}
)";

inline std::string UiFragment(bool coverage) {
  return std::string(coverage ? "#define COVERAGE\n" : "") + kUiFragmentBody;
}

}  // namespace Engine::Gl::Shaders
