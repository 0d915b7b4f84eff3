#pragma once
// The GL texture of a FontAtlas, re-uploaded whenever the atlas changed.
#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlApi.h"

namespace Engine::Gl {

class FontTexture {
 public:
  explicit FontTexture(FontAtlas& atlas) : atlas_(atlas) {}
  ~FontTexture();
  FontTexture(const FontTexture&) = delete;
  FontTexture& operator=(const FontTexture&) = delete;

  // The texture with every glyph asked for so far.
  GLuint Get();

 private:
  FontAtlas& atlas_;
  GLuint id_ = 0;
};

}  // namespace Engine::Gl
