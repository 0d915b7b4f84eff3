#include "engine/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/gl/Geometry.h"
#include "engine/gl/LabelGeometry.h"
#include "engine/gl/Shaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine::Gl {

bool UiPass::Init(std::string& error) {
  return imageProgram_.Build(Shaders::kUiVertex, Shaders::UiFragment(false).c_str(), error) &&
         textProgram_.Build(Shaders::kUiVertex, Shaders::UiFragment(true).c_str(), error);
}

namespace {

bool SameClip(const Rect& a, const Rect& b) { return a.min == b.min && a.size == b.size; }

Rect Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  Rect r;
  r.min = lo;
  r.size = glm::max(hi - lo, glm::vec2(0.0f));
  return r;
}

}  // namespace

void UiPass::Begin(GLuint texture, int mode) {
  if (!batches_.empty() && batches_.back().texture == texture && batches_.back().mode == mode &&
      SameClip(batches_.back().clip, clip_))
    return;
  batches_.push_back({texture, mode, vertices_.size(), clip_});
}

void UiPass::Walk(const GameObject& object, const RectTransform::Frame& frame, float scale) {
  if (!object.activeSelf()) return;
  const Rect outerClip = clip_;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<const RectMask*>(c.get())) {
      Rect r = frame.world();
      r.min *= scale;
      r.size *= scale;
      const bool clipped = clip_.size.x > 0.0f || clip_.size.y > 0.0f;
      clip_ = clipped ? Intersect(clip_, r) : r;
      // Nothing of the subtree can show through an empty mask.
      if (clip_.size.x <= 0.0f || clip_.size.y <= 0.0f) {
        clip_ = outerClip;
        return;
      }
      continue;
    }
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      const glm::vec4 color = image->EffectiveColor();
      if (color.a <= 0.0f) continue;
      Rect r = frame.world();
      r.min *= scale;
      r.size *= scale;
      static const std::string kNoTexture;
      const std::string& texture = image->sprite ? image->sprite->texture : kNoTexture;
      Begin(textures_.Get(texture), Shaders::kColorTexture);
      AppendImage(vertices_, r, color, image->type, image->fillMethod, image->fillOrigin,
                  image->fillClockwise, image->fillAmount());
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      if (text->text.empty() || text->EffectiveColor().a <= 0.0f) continue;
      // The atlas texture is bound at flush time, after every glyph of the frame is rasterised.
      Begin(0, Shaders::kCoverageTexture);
      AppendLabel(font_, vertices_, *text, frame, scale);
    }
  }
  for (const GameObject* child : object.children())
    Walk(*child, RectTransform::ChildFrame(frame, *child), scale);
  clip_ = outerClip;
}

void UiPass::Flush() {
  const GLuint fontTexture = fontTexture_.Get();
  for (size_t i = 0; i < batches_.size(); ++i) {
    const size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
    if (end <= batches_[i].first) continue;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batches_[i].mode == Shaders::kCoverageTexture
                                     ? fontTexture
                                     : batches_[i].texture);
    Program* program =
        batches_[i].mode == Shaders::kCoverageTexture ? &textProgram_ : &imageProgram_;
    if (program != program_) {
      program_ = program;
      program_->Use();
    }
    const Rect& clip = batches_[i].clip;
    if (clip.size.x > 0.0f || clip.size.y > 0.0f) {
      glEnable(GL_SCISSOR_TEST);
      // The scissor box is in the buffer's pixels, not the picture's.
      glScissor(static_cast<GLint>(std::floor(clip.min.x + origin_.x)),
                static_cast<GLint>(std::floor(clip.min.y + origin_.y)),
                static_cast<GLsizei>(std::ceil(clip.size.x)),
                static_cast<GLsizei>(std::ceil(clip.size.y)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    buffers_.DrawTriangles(
        std::span<const Vertex>(vertices_.data() + batches_[i].first, end - batches_[i].first));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  vertices_.clear();
  batches_.clear();
}

void UiPass::Draw(const Scene& scene, glm::vec2 size, glm::ivec2 origin) {
  drawCalls_ = 0;
  const std::vector<Canvas*>& ordered = canvases_.OrderedCanvases(scene);
  if (ordered.empty()) return;
  for (Program* p : {&imageProgram_, &textProgram_}) {
    p->Use();
    p->Set("uScreen", size);
    p->Set("uTexture", 0);
  }
  program_ = &textProgram_;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  origin_ = glm::vec2(origin);
  // Canvases lay out in the game's screen units; the picture has `size` pixels for that screen.
  const float pixels =
      scene.screenHeight > 0 ? size.y / static_cast<float>(scene.screenHeight) : 1.0f;
  // Hit-test order is topmost first; drawing goes the other way.
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
    const GameObject& root = *(*it)->gameObject();
    Walk(root, RectTransform::RootFrame(root), (*it)->scaleFactor() * pixels);
  }
  Flush();
  glDisable(GL_BLEND);
}

}  // namespace Engine::Gl
