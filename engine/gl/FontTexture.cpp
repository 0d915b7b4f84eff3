/*
 * Creates the texture on the first Get() and uploads the whole atlas whenever its dirty flag is
 * set. Uploading clears that flag, so a second texture on the same atlas would miss changes. Get()
 * and the destructor need the GL context current.
 */
#include "engine/gl/FontTexture.h"

namespace Engine::Gl {

FontTexture::~FontTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

GLuint FontTexture::Get() {
  if (!id_) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // A new atlas starts out dirty, so the first call also gives the texture its storage.
  if (atlas_.dirty()) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas_.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlas_.ClearDirty();
  }
  return id_;
}

}  // namespace Engine::Gl
