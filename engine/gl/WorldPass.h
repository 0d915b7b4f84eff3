#pragma once
// The 3D pass: every visible renderer of the scene as the main camera sees it, into the currently
// bound frame buffer (already cleared). Opaque meshes first, grouped by mesh and texture and drawn
// instanced; then, blended and without depth writes, translucent meshes far to near, sprites,
// trails, particle bursts and 3D text.
#include <vector>

#include <glm/glm.hpp>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/GpuBuffers.h"
#include "engine/gl/Program.h"
#include "engine/gl/TextureCache.h"
#include "engine/render/Camera.h"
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

  bool Init(std::string& error);
  void Draw(RenderSystem& render, const Camera& camera, glm::vec2 size);

  int drawCalls() const { return drawCalls_; }
  int instances() const { return instances_; }

 private:
  struct Item {
    MeshPtr mesh;
    GLuint texture = 0;
    float gloss = 0.0f;
    bool lit = true;
    float depth = 0.0f;
    Instance instance;
  };
  void SetUniforms(const RenderSettings& settings, const Camera& camera, glm::vec2 size);
  void DrawItems(std::vector<Item>& items);
  void DrawDynamic(const std::vector<Vertex>& vertices, GLuint texture, int mode, bool lit);

  GpuBuffers& buffers_;
  TextureCache& textures_;
  FontAtlas& font_;
  FontTexture& fontTexture_;
  Program program_;
  std::vector<Item> opaque_, translucent_;
  // The other renderers of the frame by kind; members so their storage is kept between frames.
  std::vector<const TrailRenderer*> trails_;
  std::vector<const ParticleSystem*> particles_;
  std::vector<const TextMesh*> texts_;
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<Instance> run_;
  std::vector<Vertex> vertices_;
  int drawCalls_ = 0;
  int instances_ = 0;
};

}  // namespace Engine::Gl
