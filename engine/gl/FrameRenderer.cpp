#include "engine/gl/FrameRenderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/app/ScreenFit.h"
#include "engine/core/Log.h"
#include "engine/gl/Shaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace Engine::Gl {

// A core profile context refuses to draw without a vertex array bound, even when the shader reads
// no attributes; the post effects bind this one.
FrameRenderer::FrameRenderer() { glGenVertexArrays(1, &emptyVao_); }

FrameRenderer::~FrameRenderer() {
  if (fragmentQuery_) glDeleteQueries(1, &fragmentQuery_);
  for (Target& t : targets_) DestroyTarget(t);
  DestroyTarget(frame_);
  glDeleteVertexArrays(1, &emptyVao_);
}

bool FrameRenderer::Init(std::string& error) {
  if (!world_.Init(error) || !ui_.Init(error) ||
      !post_.Build(Shaders::kPostVertex, Shaders::kPostFragment, error) ||
      !upscale_.Build(Shaders::kPostVertex, Shaders::kUpscaleFragment, error))
    return false;
  if (font_.AddSystemFonts() == 0)
    Log::Warn("no system font found (install fonts-lato and fonts-wqy-microhei): texts stay blank");
  return true;
}

glm::ivec2 FrameRenderer::WorldSize(glm::ivec2 frame, float worldPixels) {
  const double pixels = static_cast<double>(frame.x) * frame.y;
  if (worldPixels <= 0.0f || pixels <= worldPixels) return frame;
  const double scale = std::sqrt(worldPixels / pixels);
  glm::ivec2 world = glm::max(glm::ivec2(glm::floor(glm::dvec2(frame) * scale)), glm::ivec2(1));
  // A frame thinner than the scaling allows: its thin side keeps one pixel, the other the rest.
  const int rest = std::max(1, static_cast<int>(worldPixels));
  if (world.x * world.y > rest) world = world.x == 1 ? glm::ivec2(1, rest) : glm::ivec2(rest, 1);
  return world;
}

void FrameRenderer::DestroyTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteTextures(1, &t.depth);
  t = Target{};
}

void FrameRenderer::EnsureTarget(Target& t, glm::ivec2 size) {
  if (t.fbo && size == t.size) return;
  DestroyTarget(t);
  t.size = size;
  const auto texture = [size](GLuint& id, GLint format, GLenum layout, GLenum type, GLint filter) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, layout, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  };
  texture(t.color, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
  // Depths are read back one texel each (a depth texture cannot be filtered everywhere).
  texture(t.depth, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("the frame buffer of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
               " is incomplete");
}

void FrameRenderer::Render(Scene& scene, glm::ivec2 window, const FrameBlend* blend) {
  window = glm::max(window, glm::ivec2(1));
  // The game's screen, scaled to fit the window; the frame is that picture. The world is drawn
  // over the whole window, its view widened beyond the picture, and the interface inside it.
  const ScreenFit fit = ScreenFit::Of(window, scene);
  const glm::ivec2 size = fit.size;
  frameSize_ = size;
  windowSize_ = window;
  origin_ = fit.origin;
  current_ = 0;
  postDraws_ = 0;
  RenderSystem* render = RenderSystem::Of(scene);
  Camera* camera = render ? render->MainCamera() : nullptr;
  effects_.clear();
  if (camera) PostEffect::CollectActive(*camera->gameObject(), effects_);
  const bool post = std::any_of(effects_.begin(), effects_.end(), [](const PostEffect* e) {
    return e->material.shader == kGrayscaleShader;
  });
  worldSize_ = camera ? WorldSize(window, render->settings().worldPixels) : window;
  const bool scaled = worldSize_ != window;
  // The world goes off screen when it is scaled up or run through a post effect; the finished
  // frame stays off screen when it is kept, or when a post effect ran on a world of its size.
  // Every buffer covers the whole window, so the picture lies at the fit's place in each.
  const bool worldOffscreen = scaled || post || keepFrame_;
  direct_ = !keepFrame_ && (scaled || !post);
  if (worldOffscreen) {
    EnsureTarget(targets_[0], worldSize_);
    if (post) EnsureTarget(targets_[1], worldSize_);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[0].fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, worldSize_.x, worldSize_.y);
  const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
  glClearColor(background.r, background.g, background.b, 1.0f);
  ClearDepthToFar();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  counted_ = countFragments_ && kCanCountFragments;
  if (counted_) {
    if (!fragmentQuery_) glGenQueries(1, &fragmentQuery_);
    glBeginQuery(kFragmentQuery, fragmentQuery_);
  }
  if (camera) {
    world_.SetBlend(blend);
    world_.SetWiden(fit.Widen(window));
    world_.Draw(*render, *camera, glm::vec2(size), !scaled);
    world_.SetBlend(nullptr);
    if (post) ApplyPost(effects_);
  }
  if (scaled) {
    if (keepFrame_) EnsureTarget(frame_, window);
    shown_ = keepFrame_ ? &frame_ : nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, shown_ ? shown_->fbo : 0);
    glViewport(0, 0, window.x, window.y);
    Upscale();
    world_.DrawTexts(*camera, glm::vec2(size), glm::vec2(0.0f), glm::vec2(window),
                     targets_[current_].depth);
  } else {
    shown_ = worldOffscreen ? &targets_[current_] : nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, shown_ ? shown_->fbo : 0);
  }
  world_.SetWiden(glm::mat4(1.0f));
  glViewport(0, 0, window.x, window.y);
  ui_.Draw(scene, glm::vec2(size), origin_, window);
  if (counted_) glEndQuery(kFragmentQuery);
  copies_ = 0;  // post effects and the scaling are full-screen draws: the query counted them
  // Meshes of despawned objects are let go now and then, not every frame.
  if (++frames_ % 600 == 0) buffers_.Prune();
}

void FrameRenderer::Upscale() {
  // Every pixel is covered, so nothing is cleared; the texts after it test the world's depths
  // themselves (WorldPass::DrawTexts), so none are written here.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  upscale_.Use();
  upscale_.Set("uFrame", 0);
  DrawOver(targets_[current_].color);
}

void FrameRenderer::DrawOver(GLuint frame) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++postDraws_;
}

double FrameRenderer::lastOverdraw() const {
  if (!counted_ || !fragmentQuery_ || windowSize_.x <= 0) return 0.0;
  const GLuint64 fragments = QueryResult(fragmentQuery_);
  // Per pixel of the window: the world fills it all.
  return static_cast<double>(fragments) / (static_cast<double>(windowSize_.x) * windowSize_.y) +
         copies_;
}

void FrameRenderer::ApplyPost(const std::vector<PostEffect*>& effects) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  for (const PostEffect* e : effects) {
    if (e->material.shader != kGrayscaleShader) continue;  // unknown effects change nothing
    const int next = 1 - current_;
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[next].fbo);
    post_.Use();
    post_.Set("uFrame", 0);
    post_.Set("uIntensity", e->material.GetFloat("intensity"));
    DrawOver(targets_[current_].color);
    current_ = next;
  }
}

void FrameRenderer::Present(glm::ivec2 windowSize) {
  if (!shown_) return;
  const glm::ivec2 size = shown_->size;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowSize.x, windowSize.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The frame was drawn for this window and is copied one to one; a window resized since gets
  // it scaled to fit, bars where the shapes differ.
  const ScreenFit fit = ScreenFit::Of(windowSize, glm::vec2(size));
  const glm::ivec2 shown = fit.size;
  const glm::ivec2 at = fit.origin;
  glBlitFramebuffer(0, 0, size.x, size.y, at.x, at.y, at.x + shown.x, at.y + shown.y,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  ++copies_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameRenderer::ReadPixels(glm::ivec2& size) const {
  size = frameSize_;
  return Read(origin_, frameSize_);
}

std::vector<uint8_t> FrameRenderer::ReadWindow(glm::ivec2& size) const {
  size = frameSize_.x > 0 ? windowSize_ : glm::ivec2(0);
  return Read(glm::ivec2(0), size);
}

std::vector<uint8_t> FrameRenderer::Read(glm::ivec2 at, glm::ivec2 size) const {
  if (size.x <= 0 || size.y <= 0) return {};
  std::vector<uint8_t> px(static_cast<size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_ ? shown_->fbo : 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(at.x, at.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows are bottom-up; images are top-down.
  const size_t row = static_cast<size_t>(size.x) * 4;
  for (int y = 0; y < size.y / 2; ++y)
    std::swap_ranges(px.begin() + y * row, px.begin() + (y + 1) * row,
                     px.begin() + (size.y - 1 - y) * row);
  // The frame is opaque, whatever blending left in the alpha channel.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}

bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba,
              std::string& error) {
  if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<size_t>(size.x) * size.y * 4) {
    error = "no frame to write to " + path;
    return false;
  }
  // The image is made in memory and written with every step checked: the library's own file
  // writer ignores a failed write, so a full disk would leave an empty file and report success.
  std::vector<unsigned char> png;
  const auto append = [](void* context, void* data, int n) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data),
                static_cast<unsigned char*>(data) + n);
  };
  if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, rgba.data(), size.x * 4)) {
    error = "cannot encode the screenshot " + path;
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const bool opened = file != nullptr;
  int why = opened ? 0 : errno;
  if (file && std::fwrite(png.data(), 1, png.size(), file) != png.size()) why = errno;
  if (file && std::fclose(file) != 0 && why == 0) why = errno;
  if (why != 0) {
    error = "cannot write the screenshot " + path + ": " + std::strerror(why);
    // A partial picture must not pass for the frame; a device (/dev/full) is left alone.
    std::error_code ec;
    if (opened && std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

}  // namespace Engine::Gl
