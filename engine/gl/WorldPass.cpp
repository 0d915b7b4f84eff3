#include "engine/gl/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/gl/FontTexture.h"
#include "engine/gl/Geometry.h"
#include "engine/gl/Shaders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

namespace Engine::Gl {
namespace {

// The light's direction of travel: from above, a little from the left and behind the camera, so
// tops are brightest, faces toward the camera half lit and sides darker.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.3f, -1.0f, 0.45f));
constexpr int kGlossyVertexCount = 100;  // meshes this detailed (the balls) get a glint and rim

// Whether the renderer is drawn: the game's visibility flag decides inside its own view; a widened
// view also takes in what lies only beyond it, by the same box test, once visibility is kept.
bool Drawable(const RenderSystem& render, const Renderer* r, const Frustum* widened) {
  const GameObject* o = r->gameObject();
  if (!r->enabled() || !o || !o->activeInHierarchy()) return false;
  if (r->isVisible()) return true;
  return widened && render.visibilityWanted() && o->awake() && widened->Intersects(r->bounds());
}

// The screen box, in pixels, of the vertices from `first` on; false when any lies behind the eye.
bool ScreenBox(const std::vector<Vertex>& vertices, size_t first, const glm::mat4& viewProjection,
               glm::vec2 size, glm::vec2& min, glm::vec2& max) {
  min = glm::vec2(std::numeric_limits<float>::max());
  max = -min;
  for (size_t i = first; i < vertices.size(); ++i) {
    const glm::vec4 clip = viewProjection * glm::vec4(vertices[i].position, 1.0f);
    if (clip.w <= 0.0f) return false;
    const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    min = glm::min(min, pixel);
    max = glm::max(max, pixel);
  }
  return first < vertices.size();
}

// How far the eye is from a convex mesh's box, in world units (0 inside it), when that is less
// than `within`; else infinity. A solid nearer than the near plane's corners would show only its
// inner faces over the whole view, in one colour (a chase camera passing through an obstacle its
// ball went round), and one just beyond them fills the view with one flat face: the pass leaves
// the first out, as culled back faces would, and fades the second as the eye comes near.
float SolidDistance(const Mesh& mesh, const glm::mat4& model, const glm::vec3& eye, float within) {
  const Bounds& box = mesh.bounds();
  constexpr float kFar = std::numeric_limits<float>::infinity();
  if (box.empty) return kFar;
  const glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                        glm::length(glm::vec3(model[2])));
  const glm::vec3 centre = glm::vec3(model * glm::vec4(box.center(), 1.0f));
  const float around = glm::length(box.extents() * scale) + within;  // a sphere round the box
  if (glm::dot(eye - centre, eye - centre) >= around * around) return kFar;
  if (glm::any(glm::lessThanEqual(scale, glm::vec3(0.0f))) || !mesh.convex()) return kFar;
  const glm::vec3 local = glm::vec3(glm::inverse(model) * glm::vec4(eye, 1.0f));
  const glm::vec3 outside = glm::max(glm::max(box.min - local, local - box.max), glm::vec3(0.0f));
  const float distance = glm::length(outside * scale);
  return distance < within ? distance : kFar;
}

// The distance from the eye to the corners of the near plane.
float NearReach(const Camera& camera, glm::vec2 size) {
  if (camera.orthographic) return camera.nearClip;
  const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
  const float t = std::tan(glm::radians(camera.VerticalFieldOfView(aspect)) * 0.5f);
  return camera.nearClip * std::sqrt(1.0f + t * t * (1.0f + aspect * aspect));
}

}  // namespace

bool WorldPass::Init(std::string& error) {
  const auto build = [&](Program& program, const Shaders::WorldVariant& v) {
    return program.Build(Shaders::kWorldVertex, Shaders::WorldFragment(v).c_str(), error);
  };
  for (int i = 0; i < kOpaqueKinds; ++i) {
    Shaders::WorldVariant v;
    v.textureMode = (i & kTextured) ? Shaders::kColorTexture : Shaders::kNoTexture;
    v.matte = !(i & kGlossy);
    if (!build(opaquePrograms_[i], v)) return false;
  }
  Shaders::WorldVariant blended;
  blended.discardClear = true;
  for (int mode = 0; mode < kTextureModes; ++mode) {
    blended.textureMode = mode;
    if (!build(blendedPrograms_[mode], blended)) return false;
  }
  Shaders::WorldVariant text = blended;
  text.textureMode = Shaders::kCoverageTexture;
  text.depthTexture = true;
  return build(textProgram_, text);
}

void WorldPass::Use(int textureMode, float gloss) {
  Program* p = &textProgram_;
  if (pass_ == Pass::kOpaque)
    p = &opaquePrograms_[(textureMode == Shaders::kColorTexture ? kTextured : 0) |
                         (gloss > 0.0f ? kGlossy : 0)];
  else if (pass_ == Pass::kBlended)
    p = &blendedPrograms_[std::clamp(textureMode, 0, kTextureModes - 1)];
  if (p == program_) return;
  program_ = p;
  program_->Use();
}

FrameBlend::Pose WorldPass::Placed(const Transform& t) const {
  if (blend_) return blend_->Of(t);
  FrameBlend::Pose p;
  p.matrix = t.localToWorld();
  p.position = t.position();
  p.rotation = t.rotation();
  return p;
}

glm::mat4 WorldPass::ViewMatrix(const Camera& camera) const {
  if (!blend_ || !camera.gameObject()) return camera.ViewMatrix();
  const FrameBlend::Pose p = blend_->Of(camera.transform());
  glm::mat4 m = glm::mat4_cast(p.rotation);
  m[3] = glm::vec4(p.position, 1.0f);
  return glm::inverse(m);  // as the camera's own: its scale never distorts the view
}

glm::mat4 WorldPass::ViewProjection(const Camera& camera, glm::vec2 size) const {
  return camera.ProjectionMatrix(size.y > 0.0f ? size.x / size.y : 1.0f) * ViewMatrix(camera);
}

void WorldPass::SetUniforms(Program& program, const RenderSettings& s, const Camera& camera,
                            glm::vec2 size) {
  program.Use();
  program.Set("uViewProjection", widen_ * ViewProjection(camera, size));
  program.Set("uEye", Placed(camera.transform()).position);
  program.Set("uCurvature",
              glm::vec2(s.GetGlobalFloat("_Curvature_x"), s.GetGlobalFloat("_Curvature_y")));
  program.Set("uBendScale", Shaders::kBendScale);
  program.Set("uLightDirection", kLight);
  program.Set("uAmbient", glm::vec3(s.ambientColor));
  program.Set("uFog", s.fog ? 1 : 0);
  program.Set("uFogColor", s.fogColor);
  program.Set("uFogStart", s.fogStart);
  program.Set("uFogEnd", s.fogEnd);
  program.Set("uTexture", 0);
}

void WorldPass::Draw(RenderSystem& render, const Camera& camera, glm::vec2 size, bool texts) {
  drawCalls_ = instances_ = 0;
  for (Program& p : blendedPrograms_) SetUniforms(p, render.settings(), camera, size);
  if (!texts) SetUniforms(textProgram_, render.settings(), camera, size);
  for (Program& p : opaquePrograms_) SetUniforms(p, render.settings(), camera, size);
  program_ = nullptr;  // each draw picks its own (Use)
  const FrameBlend::Pose view = Placed(camera.transform());
  const glm::vec3 eye = view.position;
  // The game's flags were set for its own view at the camera's game-frame place; the widened one
  // is tested where the camera is drawn.
  const bool widened = widen_ != glm::mat4(1.0f);
  const Frustum wide(widened ? widen_ * ViewProjection(camera, size) : glm::mat4(1.0f));
  // The near plane's reach stays the picture's, so the picture shows the same solids.
  Collect(render, eye, view.rotation * glm::vec3(0.0f, 0.0f, 1.0f), NearReach(camera, size),
          std::max(camera.solidFade, 0.0f), widened ? &wide : nullptr);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The camera's handedness flips the winding, and flat cut-outs are seen from both sides.
  glDisable(GL_CULL_FACE);
  pass_ = Pass::kOpaque;
  DrawOpaque();

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  pass_ = Pass::kBlended;
  DrawTranslucent();
  DrawSprites();
  DrawTrails(eye);
  DrawParticles(camera);
  if (texts) DrawTextMeshes(camera, size);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldPass::DrawTexts(const Camera& camera, glm::vec2 size, glm::vec2 origin, glm::vec2 frame,
                          GLuint depthTexture) {
  if (texts_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  pass_ = Pass::kTexts;
  Use(Shaders::kCoverageTexture, 0.0f);  // the other uniforms are those Draw set for this frame
  program_->Set("uDepth", 1);
  program_->Set("uFrameOrigin", origin);
  program_->Set("uFrameSize", frame);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, depthTexture);
  glActiveTexture(GL_TEXTURE0);
  DrawTextMeshes(camera, size);
  glDisable(GL_BLEND);
}

void WorldPass::Collect(RenderSystem& render, const glm::vec3& eye, const glm::vec3& forward,
                        float reach, float fade, const Frustum* widened) {
  opaque_.clear();
  translucent_.clear();
  trails_.clear();
  particles_.clear();
  texts_.clear();
  sprites_.clear();
  for (Renderer* r : render.renderers()) {
    if (!Drawable(render, r, widened)) continue;
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      if (!m->mesh) continue;
      Item item;
      item.mesh = m->mesh;
      const std::string& texture = m->material.texture;
      item.texture = texture.empty() ? 0 : textures_.Get(texture);
      item.gloss = m->material.GetFloat("_Glossiness",
                                        m->mesh->vertexCount() >= kGlossyVertexCount ? 0.6f : 0.0f);
      item.lit = m->material.shader.find("Unlit") == std::string::npos;
      item.instance.model = Placed(m->transform()).matrix;
      const float distance = SolidDistance(*m->mesh, item.instance.model, eye, reach + fade);
      if (distance <= reach) continue;
      item.instance.color = m->material.color;
      if (distance < reach + fade) item.instance.color.a *= (distance - reach) / fade;
      item.depth = glm::dot(glm::vec3(item.instance.model[3]) - eye, forward);
      item.slice = static_cast<int>(std::floor(item.depth / kDepthSlice));
      const bool opaque = item.instance.color.a >= 0.999f && TextureCache::Opaque(texture);
      (opaque ? opaque_ : translucent_).push_back(std::move(item));
    } else if (auto* t = dynamic_cast<TrailRenderer*>(r)) {
      trails_.push_back(t);
    } else if (auto* p = dynamic_cast<ParticleSystem*>(r)) {
      particles_.push_back(p);
    } else if (auto* x = dynamic_cast<TextMesh*>(r)) {
      texts_.push_back(x);
    } else if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
      sprites_.push_back(s);
    }
  }
}

void WorldPass::DrawOpaque() {
  // Near slices first, so what lies behind fails the depth test before it is shaded; within a
  // slice, alike items sit together and go out as one instanced draw.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.slice != b.slice) return a.slice < b.slice;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.gloss < b.gloss;
  });
  DrawItems(opaque_);
}

void WorldPass::DrawTranslucent() {
  std::stable_sort(translucent_.begin(), translucent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  DrawItems(translucent_);
}

void WorldPass::DrawSprites() {
  for (const SpriteRenderer* s : sprites_) {
    if (!s->sprite) continue;
    vertices_.clear();
    const glm::vec2 b = s->sprite->bounds();
    glm::vec2 uv0{0.0f}, uv1{1.0f};
    if (s->flipX) std::swap(uv0.x, uv1.x);
    if (s->flipY) std::swap(uv0.y, uv1.y);
    AppendQuad(vertices_, Rect{-b * 0.5f, b}, s->color * s->material.color, uv0, uv1);
    const glm::mat4 m = Placed(s->transform()).matrix;
    for (Vertex& v : vertices_) v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
    DrawDynamic(vertices_, textures_.Get(s->sprite->texture), Shaders::kColorTexture, false);
  }
}

void WorldPass::DrawTrails(const glm::vec3& eye) {
  vertices_.clear();
  for (const TrailRenderer* t : trails_) {
    // Between two game frames the newest end follows its object to where it is drawn.
    const glm::vec3 now = t->transform().position();
    const glm::vec3 drawn = blend_ ? blend_->Of(t->transform()).position : now;
    AppendTrail(vertices_, *t, eye, drawn != now ? &drawn : nullptr);
  }
  DrawDynamic(vertices_, 0, Shaders::kNoTexture, false);
}

void WorldPass::DrawParticles(const Camera& camera) {
  const glm::mat4 view = ViewMatrix(camera);
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  vertices_.clear();
  // Between two game frames the particles are drawn that share of their last step back.
  const float behind = blend_ ? 1.0f - blend_->alpha() : 0.0f;
  for (const ParticleSystem* p : particles_)
    AppendParticles(vertices_, *p, right, up, behind * p->lastStep());
  DrawDynamic(vertices_, 0, Shaders::kRoundSprite, false);
}

void WorldPass::DrawTextMeshes(const Camera& camera, glm::vec2 size) {
  const glm::mat4 view = ViewMatrix(camera);
  const glm::mat4 viewProjection = ViewProjection(camera, size);
  // Nearest first: where two labels would cover each other, the nearer one is kept.
  textOrder_.clear();
  for (const TextMesh* t : texts_) {
    const glm::vec3 at = Placed(t->transform()).position;
    textOrder_.push_back({(view * glm::vec4(at, 1.0f)).z, t});
  }
  std::stable_sort(textOrder_.begin(), textOrder_.end(),
                   [](const TextAt& a, const TextAt& b) { return a.depth < b.depth; });
  labelBoxes_.clear();
  vertices_.clear();
  constexpr float kGap = 2.0f;  // pixels kept free between two labels
  for (const TextAt& entry : textOrder_) {
    const TextMesh* t = entry.text;
    const size_t first = vertices_.size();
    FontAtlas::TextStyle style;
    style.lineHeight = t->characterSize;
    const bool screenShare = t->screenHeight > 0.0f && !camera.orthographic;
    if (screenShare) {
      // The view's height at the label's depth, so the label keeps its size on screen. The
      // camera looks down its +z, so the depth ahead is the view-space z itself.
      const float depth = std::max(entry.depth, camera.nearClip);
      style.lineHeight =
          t->screenHeight * 2.0f * depth *
          std::tan(glm::radians(camera.VerticalFieldOfView(size.x / std::max(size.y, 1.0f))) *
                   0.5f);
    }
    style.anchor = t->anchor;
    style.color = t->color * t->material.color;
    if (style.color.a <= 0.0f) continue;  // an unseen label takes no room
    style.outline = t->outline;
    style.outlineColor = t->outlineColor;
    font_.AppendText(vertices_, t->text, Rect{}, style);
    const glm::mat4 m = Placed(t->transform()).matrix;
    for (size_t i = first; i < vertices_.size(); ++i)
      vertices_[i].position = glm::vec3(m * glm::vec4(vertices_[i].position, 1.0f));
    if (!screenShare) continue;
    Box box;
    if (!ScreenBox(vertices_, first, viewProjection, size, box.min, box.max)) continue;
    const bool covers = std::any_of(labelBoxes_.begin(), labelBoxes_.end(), [&](const Box& b) {
      return box.min.x < b.max.x + kGap && b.min.x < box.max.x + kGap &&
             box.min.y < b.max.y + kGap && b.min.y < box.max.y + kGap;
    });
    if (covers)
      vertices_.resize(first);
    else
      labelBoxes_.push_back(box);
  }
  if (!vertices_.empty())
    DrawDynamic(vertices_, fontTexture_.Get(), Shaders::kCoverageTexture, false);
}

void WorldPass::DrawItems(const std::vector<Item>& items) {
  for (size_t i = 0; i < items.size();) {
    size_t j = i;
    run_.clear();
    while (j < items.size() && items[j].mesh == items[i].mesh &&
           items[j].texture == items[i].texture && items[j].gloss == items[i].gloss &&
           items[j].lit == items[i].lit) {
      run_.push_back(items[j].instance);
      ++j;
    }
    const int mode = items[i].texture ? Shaders::kColorTexture : Shaders::kNoTexture;
    Use(mode, items[i].gloss);
    program_->Set("uTextureMode", mode);
    program_->Set("uLit", items[i].lit ? 1 : 0);
    program_->Set("uGloss", items[i].gloss);
    if (items[i].texture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, items[i].texture);
    }
    buffers_.DrawInstanced(items[i].mesh, run_);
    ++drawCalls_;
    instances_ += static_cast<int>(run_.size());
    i = j;
  }
}

void WorldPass::DrawDynamic(const std::vector<Vertex>& vertices, GLuint texture, int mode,
                            bool lit) {
  if (vertices.empty()) return;
  Use(mode, 0.0f);
  program_->Set("uTextureMode", mode);
  program_->Set("uLit", lit ? 1 : 0);
  program_->Set("uGloss", 0.0f);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  buffers_.DrawTriangles(vertices);
  ++drawCalls_;
}

}  // namespace Engine::Gl
