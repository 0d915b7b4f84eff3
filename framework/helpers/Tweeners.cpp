/*
 * Builds the steps of a node's open sequence. A tween helper picks a component or the transform,
 * wraps the value in a getter and a setter, asks the node's tween manager for a tween and hands it
 * to Add, which ties it to the node and appends it. Steps therefore play in the order of the
 * calls, and the node's last tween is the one added most recently. Delays and finish callbacks are
 * appended to the same sequence, while loops, the name and the completion callback are set on the
 * sequence as a whole. The getters and setters hold raw pointers, so the components must outlive
 * the tweens.
 */
#include "framework/helpers/Tweeners.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Node.h"

namespace Corvel {
namespace {

// Appends a freshly made tween to the node's open sequence and remembers it on the node.
Tween Add(Node* node, Tween t) {
  // The target is the node's Tweener part, which may sit at another address than the node itself,
  // so code that finds tweens by target has to convert the pointer in the same way.
  Tween seq = node->GetSequence();
  t->SetTarget(static_cast<const Tweener*>(node));
  node->SetTween(t);
  seq->Append(t);
  return node->GetTween();
}

Engine::TweenManager& M(Node* node) { return node->Tweens(); }
Engine::Transform& T(Node* node) { return node->gameObject()->transform(); }

// The lambdas keep the address of the float itself, not the component, so the field must stay
// where it is while the tween can still run.
Tween FadeAlpha(Node* node, float* alpha, double time, double fade) {
  return Add(node, M(node).To([alpha] { return *alpha; }, [alpha](float v) { *alpha = v; },
                              float(fade), float(time)));
}

// All four channels move together, alpha included: a sprite at alpha 0.5 given a target with alpha
// 1 also becomes opaque.
Tween TweenColor(Node* node, glm::vec4* color, double time, const Color& target) {
  return Add(node, M(node).To([color] { return *color; }, [color](glm::vec4 v) { *color = v; },
                              target, float(time)));
}

}  // namespace

namespace Tweener_Color {
// Only the first component found is faded, even if the node has several. With none of them nothing
// is appended and the result is empty, so a caller must check it before setting a curve.
Tween Fade(Node* node, double time, double fade) {
  const auto& c = node->GetComponents();
  if (c.canvasRenderer) return Fade(node, c.canvasRenderer, time, fade);
  if (c.spriteRenderer) return Fade(node, c.spriteRenderer, time, fade);
  if (c.imageRenderer) return Fade(node, c.imageRenderer, time, fade);
  if (c.text) return Fade(node, c.text, time, fade);
  if (c.renderer) return Fade(node, c.renderer, time, fade);
  return nullptr;
}
Tween Fade(Node* node, Engine::CanvasGroup* c, double time, double fade) {
  return FadeAlpha(node, &c->alpha, time, fade);
}
Tween Fade(Node* node, Engine::SpriteRenderer* c, double time, double fade) {
  return FadeAlpha(node, &c->color.a, time, fade);
}
Tween Fade(Node* node, Engine::Image* c, double time, double fade) {
  return FadeAlpha(node, &c->color.a, time, fade);
}
Tween Fade(Node* node, Engine::Text* c, double time, double fade) {
  return FadeAlpha(node, &c->color.a, time, fade);
}
Tween Fade(Node* node, Engine::Renderer* c, double time, double fade) {
  return FadeAlpha(node, &c->material.color.a, time, fade);
}

// The choice differs from Fade: a canvas group does not count here, so a node that has nothing
// else can be faded but gets an empty tween from this call.
Tween Color(Node* node, double time, const Corvel::Color& color) {
  const auto& c = node->GetComponents();
  if (c.spriteRenderer) return Color(node, c.spriteRenderer, time, color);
  if (c.meshRenderer) return Color(node, c.meshRenderer, time, color);
  if (c.imageRenderer) return Color(node, c.imageRenderer, time, color);
  if (c.text) return Color(node, c.text, time, color);
  return nullptr;
}
Tween Color(Node* node, double time, double r, double g, double b, double a) {
  // Inside this namespace the plain name Color means these functions, so the type has to be
  // written with its namespace.
  return Color(node, time, Corvel::Color(float(r), float(g), float(b), float(a)));
}
Tween Color(Node* node, Engine::SpriteRenderer* c, double time, const Corvel::Color& color) {
  return TweenColor(node, &c->color, time, color);
}
// The choice by node above never ends here; a caller passes the material itself, and it must live
// as long as the tween.
Tween Color(Node* node, Engine::Material* c, double time, const Corvel::Color& color) {
  return TweenColor(node, &c->color, time, color);
}
Tween Color(Node* node, Engine::MeshRenderer* c, double time, const Corvel::Color& color) {
  return TweenColor(node, &c->material.color, time, color);
}
Tween Color(Node* node, Engine::Image* c, double time, const Corvel::Color& color) {
  return TweenColor(node, &c->color, time, color);
}
Tween Color(Node* node, Engine::Text* c, double time, const Corvel::Color& color) {
  return TweenColor(node, &c->color, time, color);
}
}  // namespace Tweener_Color

namespace Tweener_Delay {
// The pause takes up time between the steps before and after it. The node's last tween stays what
// it was, and a sequence that no longer accepts steps is returned unchanged.
Tween Delay(Node* node, double time) {
  Tween seq = node->GetSequence();
  if (seq->AcceptsSteps()) seq->AppendInterval(float(time));
  return seq;
}
// The length is drawn once, when this is called, not when the pause is played. If 1 to 3 yields
// 2.2, a looping sequence waits 2.2 seconds on each pass.
Tween Delay(Node* node, double min, double max) {
  return Delay(node, Engine::Random::Range(float(min), float(max)));
}
}  // namespace Tweener_Delay

namespace Tweener_Misc {
namespace {
// Restart leaves the switch and shares the last return, which also catches a value outside the
// enumeration.
Engine::LoopType Kind(LoopType t) {
  switch (t) {
    case LoopType::Yoyo:
      return Engine::LoopType::Yoyo;
    case LoopType::Incremental:
      return Engine::LoopType::Incremental;
    case LoopType::Restart:
      break;
  }
  return Engine::LoopType::Restart;
}
}  // namespace
// The callback is a step of its own at the present end of the sequence, so call this after the
// steps it should wait for; steps added later come after it.
Tween Finish(Node* node, std::function<void()> callback) {
  node->GetSequence()->AppendCallback(std::move(callback));
  return nullptr;
}
// Attached to the sequence rather than appended, so its place among the helper calls does not
// decide when it runs.
Tween Complete(Node* node, std::function<void()> callback) {
  node->GetSequence()->OnStepComplete(std::move(callback));
  return nullptr;
}
Tween Loops(Node* node) { return Loops(node, -1, LoopType::Restart); }
Tween Loops(Node* node, LoopType type) { return Loops(node, -1, type); }
// The count applies to the whole sequence, not to the tween added last.
Tween Loops(Node* node, int count, LoopType type) {
  node->GetSequence()->SetLoops(count, Kind(type));
  return nullptr;
}
Tween Name(Node* node, const std::string& name) {
  node->GetSequence()->SetId(name);
  return nullptr;
}
}  // namespace Tweener_Misc

namespace Tweener_Move {
Tween Move(Node* node, double time, double x, double y, double z) {
  const glm::vec3 to{float(x), float(y), float(z)};
  // For a UI element the tweened vector is put together from two sources: x and y are the anchored
  // position, z is the transform's local z.
  if (auto* rt = node->GetComponents().rectTransform) {
    Engine::Transform* t = &T(node);
    return Add(
        node,
        M(node).To([rt, t] { return glm::vec3(rt->anchoredPosition(), t->localPosition().z); },
                   [rt, t](glm::vec3 v) {
                     rt->SetAnchoredPosition({v.x, v.y});
                     // Read again after the anchored position is written, so that only z is
                     // replaced; x and y from an earlier copy could undo the move just made.
                     glm::vec3 p = t->localPosition();
                     p.z = v.z;
                     t->SetLocalPosition(p);
                   },
                   to, float(time)));
  }
  Engine::Transform* t = &T(node);
  return Add(node, M(node).To([t] { return t->localPosition(); },
                              [t](glm::vec3 v) { t->SetLocalPosition(v); }, to, float(time)));
}
// The arguments are an offset, not a destination: from local (1, 2, 0), an offset of (3, 0, 0)
// leads to (4, 2, 0).
Tween MoveBy(Node* node, double time, double x, double y, double z) {
  Engine::Transform* t = &T(node);
  return Add(node, M(node).By([t] { return t->localPosition(); },
                              [t](glm::vec3 v) { t->SetLocalPosition(v); },
                              glm::vec3(float(x), float(y), float(z)), float(time)));
}
Tween MoveBy(Node* node, double time, double x, double y) { return MoveBy(node, time, x, y, 0.0); }
}  // namespace Tweener_Move

namespace Tweener_Progress {
Tween Progress(Node* node, double time, double value) {
  Engine::Image* img = node->GetComponents().imageRenderer;
  return Add(node,
             M(node).To([img] { return img->fillAmount(); },
                        [img](float v) { img->SetFillAmount(v); }, float(value), float(time)));
}
}  // namespace Tweener_Progress

namespace Tweener_Rotate {
// Uses RotateTo because plain interpolation from 350 to 10 degrees would turn back through 340,
// while the shortest way is 20 forward.
Tween Rotate(Node* node, double time, double x, double y, double z) {
  Engine::Transform* t = &T(node);
  return Add(node, M(node).RotateTo([t] { return t->eulerAngles(); },
                                    [t](glm::vec3 v) { t->SetEulerAngles(v); },
                                    glm::vec3(float(x), float(y), float(z)), float(time)));
}
Tween Rotate(Node* node, double time, double rotation) {
  const glm::vec3 e = T(node).localEulerAngles();
  return Rotate(node, time, e.x, e.y, rotation);
}
// Here the angles are offsets added to the local rotation: from a z of 30, turning by 90 leads to
// 120.
Tween RotateBy(Node* node, double time, double x, double y, double z) {
  Engine::Transform* t = &T(node);
  return Add(node, M(node).By([t] { return t->localEulerAngles(); },
                              [t](glm::vec3 v) { t->SetLocalEulerAngles(v); },
                              glm::vec3(float(x), float(y), float(z)), float(time)));
}
Tween RotateBy(Node* node, double time, double rotation) {
  return RotateBy(node, time, 0.0, 0.0, rotation);
}
}  // namespace Tweener_Rotate

namespace Tweener_Scale {
Tween Scale(Node* node, double time, double x, double y, double z) {
  Engine::Transform* t = &T(node);
  return Add(node,
             M(node).To([t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); },
                        glm::vec3(float(x), float(y), float(z)), float(time)));
}
Tween Scale(Node* node, double time, double scale) {
  return Scale(node, time, scale, scale, scale);
}
// The offset is added, not multiplied: from scale 1, a value of 0.5 leads to 1.5 and a value of 2
// leads to 3.
Tween ScaleBy(Node* node, double time, double x, double y, double z) {
  Engine::Transform* t = &T(node);
  return Add(node,
             M(node).By([t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); },
                        glm::vec3(float(x), float(y), float(z)), float(time)));
}
Tween ScaleBy(Node* node, double time, double scale) {
  return ScaleBy(node, time, scale, scale, scale);
}
}  // namespace Tweener_Scale

namespace Tweener_Shake {
// Shakes the local position. The vibrate value is cut to a whole number, so 10.9 counts as 10.
Tween Shake(Node* node, double time, double strength, double vibrate, double randomness,
            bool fade) {
  Engine::Transform* t = &T(node);
  return Add(node,
             M(node).Shake([t] { return t->localPosition(); },
                           [t](glm::vec3 v) { t->SetLocalPosition(v); }, float(time),
                           float(strength), static_cast<int>(vibrate), float(randomness), fade));
}
}  // namespace Tweener_Shake

}  // namespace Corvel
