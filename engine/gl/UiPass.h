#pragma once
// The UI pass: every active canvas, lowest sortingOrder first, drawn over the game's picture (its
// screen scaled to the picture's pixels). Inside a canvas, objects are drawn depth first in sibling
// order (later on top); images show their sprite's texture (or white) with their fill, texts use
// the font chain. Colours carry the canvas-group alpha (Graphic::EffectiveColor). A RectMask clips
// its subtree with the scissor test. Everything is clipped to the picture, except a plain fill
// covering all of it (a screen's backdrop, a dimming cover, a flash): that covers the whole
// window, so the bars beside the picture are dimmed or flashed with it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/FontTexture.h"
#include "engine/gl/GpuBuffers.h"
#include "engine/gl/Program.h"
#include "engine/gl/TextureCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

namespace Engine::Gl {

class UiPass {
 public:
  UiPass(GpuBuffers& buffers, TextureCache& textures, FontAtlas& font, FontTexture& fontTexture)
      : buffers_(buffers), textures_(textures), font_(font), fontTexture_(fontTexture) {}

  bool Init(std::string& error);
  // Draws into a picture of `size` pixels whose bottom left corner lies at `origin` in a buffer
  // of `window` pixels (the viewport is set to the whole buffer; none given: the picture's).
  void Draw(const Scene& scene, glm::vec2 size, glm::ivec2 origin = glm::ivec2(0),
            glm::ivec2 window = glm::ivec2(0));

  int drawCalls() const { return drawCalls_; }

 private:
  // A run of triangles sharing one texture, mode and clip rectangle (in the picture's pixels).
  struct Batch {
    GLuint texture = 0;
    int mode = 0;
    size_t first = 0;
    Rect clip;
  };
  void Walk(const GameObject& object, const RectTransform::Frame& frame, float scale);
  void Begin(GLuint texture, int mode);
  void Flush();

  GpuBuffers& buffers_;
  TextureCache& textures_;
  FontAtlas& font_;
  FontTexture& fontTexture_;
  // By texture mode: images (kColorTexture) and texts (kCoverageTexture).
  Program imageProgram_, textProgram_;
  Program* program_ = nullptr;  // the one in use
  UIRaycaster canvases_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  Rect clip_;     // the clip of the masks above the object being walked
  Rect picture_;  // the picture, and the whole buffer, in the picture's pixels
  Rect window_;
  glm::vec2 origin_{0.0f};  // the picture's corner in the buffer (scissor boxes are there)
  int drawCalls_ = 0;
};

}  // namespace Engine::Gl
