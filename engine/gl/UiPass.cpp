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

// Whether a rectangle covers the whole picture of `size` pixels (within half a pixel).
bool CoversPicture(const Rect& r, glm::vec2 size) {
  return r.min.x <= 0.5f && r.min.y <= 0.5f && r.max().x >= size.x - 0.5f &&
         r.max().y >= size.y - 0.5f;
}

// Where the rectangles don't meet, the size is held at zero instead of going negative: x spans
// 0..100 and 150..250 give lo 150, hi 100 and a width of 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  Rect r;
  r.min = lo;
  r.size = glm::max(hi - lo, glm::vec2(0.0f));
  return r;
}

}  // namespace

// Must be called before its vertices are appended, as a batch records only where it starts. Only
// the last batch is compared, which keeps the painting order: an image, a text and the same image
// again make three batches, not two.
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
      clip_ = Intersect(clip_, r);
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
      // A plain fill over the whole picture (a screen's backdrop, a dimming cover, a flash) is
      // meant as the whole screen: it covers the window, bars included, unless a mask clips it.
      const bool cover = texture.empty() && image->type == Image::Type::Simple &&
                         SameClip(clip_, picture_) && CoversPicture(r, picture_.size);
      const Rect kept = clip_;
      if (cover) {
        r = window_;
        clip_ = window_;  // for this image alone: its children stay in the picture
      }
      Begin(textures_.Get(texture), Shaders::kColorTexture);
      clip_ = kept;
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
    // The scissor box is in the buffer's pixels, not the picture's.
    const Rect& clip = batches_[i].clip;
    glScissor(static_cast<GLint>(std::floor(clip.min.x + origin_.x)),
              static_cast<GLint>(std::floor(clip.min.y + origin_.y)),
              static_cast<GLsizei>(std::ceil(clip.size.x)),
              static_cast<GLsizei>(std::ceil(clip.size.y)));
    buffers_.DrawTriangles(
        std::span<const Vertex>(vertices_.data() + batches_[i].first, end - batches_[i].first));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  vertices_.clear();
  batches_.clear();
}

void UiPass::Draw(const Scene& scene, glm::vec2 size, glm::ivec2 origin, glm::ivec2 window) {
  drawCalls_ = 0;
  const std::vector<Canvas*>& ordered = canvases_.OrderedCanvases(scene);
  if (ordered.empty()) return;
  if (window.x <= 0 || window.y <= 0) window = origin + glm::ivec2(size);
  origin_ = glm::vec2(origin);
  // Vertices are in the picture's pixels; the viewport is the whole buffer.
  picture_ = Rect{glm::vec2(0.0f), size};
  window_ = Rect{-origin_, glm::vec2(window)};
  clip_ = picture_;
  for (Program* p : {&imageProgram_, &textProgram_}) {
    p->Use();
    p->Set("uScreen", glm::vec2(window));
    p->Set("uOrigin", origin_);
    p->Set("uTexture", 0);
  }
  program_ = &textProgram_;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
