#pragma once
// Draws a whole frame of a scene with the current GL context: the 3D pass of the main camera
// (cleared to the camera's background colour), the camera's post effects, then the UI canvas on
// top. Without a post effect the frame is drawn straight into the window's buffer, with no copy;
// with one (or when the frame is kept for reading back after it was shown) it is drawn off screen
// and Present() copies it to the window.
//
// A frame of more pixels than the scene's RenderSettings::worldPixels draws its world (and the
// post effects) off screen at the largest size of the frame's shape within that many pixels, then
// scales it up over the frame; the world's 3D texts (tested against the small world's depths) and
// the interface are drawn after that at the frame's own resolution.
//
// Post effects: the grayscale shader (PostEffect::kGrayscaleShader, parameter "intensity") is
// built in; an effect with any other shader passes the frame through unchanged.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/app/FrameBlend.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/FontTexture.h"
#include "engine/gl/GpuBuffers.h"
#include "engine/gl/Program.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/UiPass.h"
#include "engine/gl/WorldPass.h"
#include "engine/render/PostEffect.h"
#include "engine/scene/Scene.h"

namespace Engine::Gl {

class FrameRenderer {
 public:
  static constexpr const char* kGrayscaleShader = PostEffect::kGrayscaleShader;

  // Made (and destroyed) with the GL context current.
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Builds the programs (needs a current GL 3.3 core context); false with a message on failure.
  bool Init(std::string& error);

  // Draws the scene for a window of `window` pixels: the game's screen scaled to fit it
  // (ScreenFit) with its interface, and the world over the whole window: where the window has
  // another shape, the bars beside the picture show more of the same world (the view widened
  // with the same focal length and centre, ScreenFit::Widen), and full-screen covers of the
  // interface reach over them too. The frame is the game's picture (the fit's size; the window's
  // size when the shapes agree). A scene without a render system or camera shows black (plus its
  // UI). With `blend` the world is drawn between the last two game frames (see FrameBlend).
  void Render(Scene& scene, glm::ivec2 window, const FrameBlend* blend = nullptr);
  // Shows the last frame in the window's frame buffer (`windowSize` pixels): a copy when it was
  // drawn off screen, nothing when it was drawn there already.
  void Present(glm::ivec2 windowSize);
  // The last frame (the game's picture, without bars) as RGBA8, rows top-down (image order); empty
  // before the first frame. A frame drawn straight into the window can be read until the window's
  // buffers are swapped.
  std::vector<uint8_t> ReadPixels(glm::ivec2& size) const;
  // The same over the whole window the last frame was drawn for, the bars beside the picture
  // included.
  std::vector<uint8_t> ReadWindow(glm::ivec2& size) const;
  // Always draws off screen, so the last frame can still be read after it was shown
  // (screenshots of a run).
  void SetKeepFrame(bool keep) { keepFrame_ = keep; }
  // Whether the last frame went through the off-screen buffers.
  bool offscreen() const { return !direct_; }
  // The size the world of a `frame`-sized frame is drawn at, for a budget of `worldPixels`
  // (0 or less: no limit).
  static glm::ivec2 WorldSize(glm::ivec2 frame, float worldPixels);
  // The size the last frame's world was drawn at.
  glm::ivec2 lastWorldSize() const { return worldSize_; }

  // Counts the fragments each frame writes, for the benchmark's overdraw figure: a sample query
  // around the 3D pass and the interface (what the depth test let through), plus one fragment per
  // pixel for every whole-frame copy (each post effect, the copy to the window). Off by default:
  // reading the count waits for the GPU.
  void SetCountFragments(bool on) { countFragments_ = on; }
  // The fragments the last frame wrote per pixel of the window; 0 when not counted.
  double lastOverdraw() const;

  size_t fontCount() const { return font_.fontCount(); }
  int drawCalls() const { return world_.drawCalls() + ui_.drawCalls() + postDraws_; }
  int instances() const { return world_.instances(); }

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;  // colour and depth are textures
    glm::ivec2 size{0};
  };
  static void EnsureTarget(Target& t, glm::ivec2 size);
  static void DestroyTarget(Target& t);
  void ApplyPost(const std::vector<PostEffect*>& effects);
  // RGBA8 rows top-down of the `size` pixels at `at` of the buffer the last frame is in.
  std::vector<uint8_t> Read(glm::ivec2 at, glm::ivec2 size) const;
  // Draws the world in targets_[current_] over the whole bound frame buffer.
  void Upscale();
  // One whole-frame draw of the program in use, reading `frame` at texture unit 0.
  void DrawOver(GLuint frame);

  GpuBuffers buffers_;
  TextureCache textures_;
  FontAtlas font_;
  FontTexture fontTexture_{font_};
  WorldPass world_{buffers_, textures_, font_, fontTexture_};
  UiPass ui_{buffers_, textures_, font_, fontTexture_};
  Program post_, upscale_;
  GLuint emptyVao_ = 0;
  Target targets_[2];              // the world's (and post effects'), at the world's size
  Target frame_;                   // the whole frame kept off screen when its world was scaled up
                                   // (every target covers the whole window)
  int current_ = 0;                // the target holding the world so far
  const Target* shown_ = nullptr;  // where the finished frame is (null: the window's buffer)
  glm::ivec2 worldSize_{0};
  std::vector<PostEffect*> effects_;
  int postDraws_ = 0;
  int64_t frames_ = 0;
  bool countFragments_ = false;
  bool keepFrame_ = false;
  bool direct_ = false;       // the last frame was drawn straight into the window's buffer
  glm::ivec2 frameSize_{0};   // the last frame's size (the picture)
  glm::ivec2 windowSize_{0};  // the window it was drawn for
  glm::ivec2 origin_{0};      // where the picture lies in the buffer it was drawn into
  bool counted_ = false;
  int copies_ = 0;  // whole-frame copies of the last frame (post effects, presentation)
  GLuint fragmentQuery_ = 0;
};

// Writes RGBA8 pixels (rows top-down) as a PNG; false with a message on failure.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace Engine::Gl
