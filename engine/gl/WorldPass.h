#pragma once
// The 3D pass: every visible renderer of the scene as the main camera sees it, into the currently
// bound frame buffer (already cleared). Opaque meshes first, near to far in slices of
// kDepthSlice units (so the depth test spares the pixels behind them), grouped by mesh and texture
// within a slice and drawn instanced, with a program that never discards; then, blended and
// without depth writes, translucent meshes (and meshes wearing a texture with clear parts) far to
// near, sprites, trails, particle bursts and 3D text. Labels of a fixed screen share (rank labels)
// never cover each other: the nearest is drawn and one that would overlap it on screen is left
// out for that frame.
#include <glm/glm.hpp>
#include <vector>

#include "engine/app/FrameBlend.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/GpuBuffers.h"
#include "engine/gl/Program.h"
#include "engine/gl/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class TrailRenderer;
}  // namespace Engine

namespace Engine::Gl {

class FontTexture;

class WorldPass {
 public:
  WorldPass(GpuBuffers& buffers, TextureCache& textures, FontAtlas& font, FontTexture& fontTexture)
      : buffers_(buffers), textures_(textures), font_(font), fontTexture_(fontTexture) {}

  static constexpr float kDepthSlice = 10.0f;

  bool Init(std::string& error);
  // `size`: the frame's size in pixels, which sets the view's shape and the labels' room; the
  // bound frame buffer's viewport may be smaller (a world drawn at a lower resolution). Without
  // `texts` the 3D texts are left for DrawTexts.
  void Draw(RenderSystem& render, const Camera& camera, glm::vec2 size, bool texts = true);
  // The 3D texts of the last Draw, at `size` pixels, over the bound frame buffer (so they stay
  // sharp over a world scaled up), hidden where they lie behind the depths in `depthTexture` (the
  // world's, at any size).
  // `origin`, `frame`: where the depths' frame lies in the bound buffer and its size, in pixels
  // (the whole window when the view is widened, see SetWiden).
  void DrawTexts(const Camera& camera, glm::vec2 size, glm::vec2 origin, glm::vec2 frame,
                 GLuint depthTexture);
  // Draws the world between two game frames (null: where it is); set before Draw.
  void SetBlend(const FrameBlend* blend) { blend_ = blend; }
  // Widens the view from the picture of Draw's `size` to the whole viewport (ScreenFit::Widen):
  // the picture's part shows what it shows alone, the rest more of the same world. Renderers
  // outside the game's own view but inside the widened one are drawn too (the game's visibility
  // flags know only its screen); nothing of the game changes. Identity: the picture alone.
  void SetWiden(const glm::mat4& widen) { widen_ = widen; }

  int drawCalls() const { return drawCalls_; }
  int instances() const { return instances_; }

 private:
  // Where a transform, or the camera, is drawn: blended between two game frames when a blend is
  // set.
  FrameBlend::Pose Placed(const Transform& t) const;
  glm::mat4 ViewMatrix(const Camera& camera) const;
  glm::mat4 ViewProjection(const Camera& camera, glm::vec2 size) const;
  const FrameBlend* blend_ = nullptr;
  glm::mat4 widen_{1.0f};
  struct Item {
    MeshPtr mesh;
    int slice = 0;  // opaque: the depth slice, near ones first
    GLuint texture = 0;
    float gloss = 0.0f;
    bool lit = true;
    float depth = 0.0f;
    Instance instance;
  };
  void SetUniforms(Program& program, const RenderSettings& settings, const Camera& camera,
                   glm::vec2 size);
  // `reach`: how far from the eye the near plane's corners lie; `fade`: the camera's solidFade
  // (see SolidDistance).
  // `widened`: the widened view's volume, null without one.
  void Collect(RenderSystem& render, const glm::vec3& eye, const glm::vec3& forward, float reach,
               float fade, const Frustum* widened);
  void DrawOpaque();
  void DrawTranslucent();
  void DrawSprites();
  void DrawTrails(const glm::vec3& eye);
  void DrawParticles(const Camera& camera);
  void DrawTextMeshes(const Camera& camera, glm::vec2 size);
  void DrawItems(const std::vector<Item>& items);
  void DrawDynamic(const std::vector<Vertex>& vertices, GLuint texture, int mode, bool lit);

  GpuBuffers& buffers_;
  TextureCache& textures_;
  FontAtlas& font_;
  FontTexture& fontTexture_;
  // The opaque programs by kind: textured (1) and glossy (2), or neither (0); the blended ones by
  // texture mode (Shaders::kNoTexture ... kRoundSprite).
  static constexpr int kTextured = 1, kGlossy = 2, kOpaqueKinds = 4, kTextureModes = 4;
  Program opaquePrograms_[kOpaqueKinds];
  Program blendedPrograms_[kTextureModes];
  Program textProgram_;
  Program* program_ = nullptr;  // the one in use
  enum class Pass { kOpaque, kBlended, kTexts };
  Pass pass_ = Pass::kOpaque;
  // Makes the program of a draw of this pass with `textureMode` (and `gloss`) the one in use.
  void Use(int textureMode, float gloss);
  std::vector<Item> opaque_, translucent_;
  // The other renderers of the frame by kind; members so their storage is kept between frames.
  std::vector<const TrailRenderer*> trails_;
  std::vector<const ParticleSystem*> particles_;
  std::vector<const TextMesh*> texts_;
  // The texts by their depth ahead of the camera, and the screen boxes of the labels drawn.
  struct TextAt {
    float depth;
    const TextMesh* text;
  };
  struct Box {
    glm::vec2 min, max;
  };
  std::vector<TextAt> textOrder_;
  std::vector<Box> labelBoxes_;
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<Instance> run_;
  std::vector<Vertex> vertices_;
  int drawCalls_ = 0;
  int instances_ = 0;
};

}  // namespace Engine::Gl
