/*
 * Reads and writes a node's placement at once, with no tween involved. Rotation and scale go
 * straight to the transform of the node's game object, while position first looks for a rectangle
 * transform and uses its anchored position if there is one. Setters for a single axis read the
 * current values, replace one of them and pass the whole vector on, so the other axes are written
 * back as they were read. Sizes come from the node's renderers or its rectangle, not from the
 * transform.
 */
#include "framework/helpers/NodeTransform.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/Node.h"

namespace Corvel {
namespace {
// Goes through the game object, so the node must already have one when a helper that needs the
// transform is called.
Engine::Transform& T(Node* node) { return node->gameObject()->transform(); }
}  // namespace

namespace Node_Position {
glm::vec3 GetPosition(Node* node) {
  // A rectangle has only two anchored coordinates, so z is reported as 0 here. With an anchored
  // position of (10, 20) and a local z of 5 this gives (10, 20, 0), while GetPositionZ gives 5.
  if (auto* rt = node->GetComponents().rectTransform) {
    const glm::vec2 a = rt->anchoredPosition();
    return {a.x, a.y, 0.0f};
  }
  return T(node).localPosition();
}
float GetPositionX(Node* node) { return GetPosition(node).x; }
float GetPositionY(Node* node) { return GetPosition(node).y; }
float GetPositionZ(Node* node) { return T(node).localPosition().z; }
void SetPosition(Node* node, const glm::vec3& p) {
  if (auto* rt = node->GetComponents().rectTransform) {
    rt->SetAnchoredPosition({p.x, p.y});
    return;
  }
  T(node).SetLocalPosition(p);
}
void SetPosition(Node* node, double x, double y, double z) {
  SetPosition(node, glm::vec3(float(x), float(y), float(z)));
}
// The current z is read and passed on: a plain node at (1, 2, 5) set to (7, 8) ends at (7, 8, 5).
void SetPosition(Node* node, double x, double y) {
  SetPosition(node, glm::vec3(float(x), float(y), GetPositionZ(node)));
}
void SetPosition(Node* node, const glm::vec2& p) { SetPosition(node, p.x, p.y); }
void SetPositionX(Node* node, double x) { SetPosition(node, x, GetPositionY(node)); }
void SetPositionY(Node* node, double y) { SetPosition(node, GetPositionX(node), y); }
void SetPositionZ(Node* node, double z) {
  SetPosition(node, glm::vec3(GetPositionX(node), GetPositionY(node), float(z)));
}
}  // namespace Node_Position

namespace Node_Rotation {
glm::vec3 GetRotation(Node* node) { return T(node).localEulerAngles(); }
float GetRotationX(Node* node) { return GetRotation(node).x; }
float GetRotationY(Node* node) { return GetRotation(node).y; }
float GetRotationZ(Node* node) { return GetRotation(node).z; }
void SetRotation(Node* node, const glm::vec3& r) { T(node).SetLocalEulerAngles(r); }
void SetRotation(Node* node, double x, double y, double z) {
  SetRotation(node, glm::vec3(float(x), float(y), float(z)));
}
void SetRotation(Node* node, double rotation) { SetRotation(node, 0.0, 0.0, rotation); }
// The three angles are written together, so the new x is combined with the y and z that the
// transform reports at this moment.
void SetRotationX(Node* node, double r) {
  glm::vec3 e = GetRotation(node);
  e.x = float(r);
  SetRotation(node, e);
}
void SetRotationY(Node* node, double r) {
  glm::vec3 e = GetRotation(node);
  e.y = float(r);
  SetRotation(node, e);
}
void SetRotationZ(Node* node, double r) {
  glm::vec3 e = GetRotation(node);
  e.z = float(r);
  SetRotation(node, e);
}
}  // namespace Node_Rotation

namespace Node_Scale {
float GetScale(Node* node) { return T(node).localScale().x; }
float GetScaleX(Node* node) { return T(node).localScale().x; }
float GetScaleY(Node* node) { return T(node).localScale().y; }
float GetScaleZ(Node* node) { return T(node).localScale().z; }
void SetScale(Node* node, double s) { SetScale(node, s, s, s); }
void SetScale(Node* node, double x, double y, double z) {
  T(node).SetLocalScale({float(x), float(y), float(z)});
}
void SetScale(Node* node, const glm::vec3& s) { T(node).SetLocalScale(s); }
// Reads the stored scale first, so a node scaled (2, 3, 1) and given x = 5 becomes (5, 3, 1).
void SetScaleX(Node* node, double s) {
  glm::vec3 v = T(node).localScale();
  v.x = float(s);
  SetScale(node, v);
}
void SetScaleY(Node* node, double s) {
  glm::vec3 v = T(node).localScale();
  v.y = float(s);
  SetScale(node, v);
}
void SetScaleZ(Node* node, double s) {
  glm::vec3 v = T(node).localScale();
  v.z = float(s);
  SetScale(node, v);
}
bool GetFlipX(Node* node) { return node->GetComponents().spriteRenderer->flipX; }
bool GetFlipY(Node* node) { return node->GetComponents().spriteRenderer->flipY; }
void SetFlipX(Node* node, bool state) { node->GetComponents().spriteRenderer->flipX = state; }
void SetFlipY(Node* node, bool state) { node->GetComponents().spriteRenderer->flipY = state; }
}  // namespace Node_Scale

namespace Node_Size {
glm::vec3 GetSize(Node* node) { return node->GetComponents().meshRenderer->bounds().size(); }
float GetWidth(Node* node) {
  const auto& c = node->GetComponents();
  // A sprite renderer decides the answer even when it holds no sprite: the width is then 0 and the
  // rectangle is not consulted.
  if (c.spriteRenderer)
    return (c.spriteRenderer->sprite ? c.spriteRenderer->sprite->bounds().x : 0.0f);
  if (c.rectTransform) return c.rectTransform->rect().width();
  return 0.0f;
}
float GetHeight(Node* node) {
  const auto& c = node->GetComponents();
  if (c.spriteRenderer)
    return (c.spriteRenderer->sprite ? c.spriteRenderer->sprite->bounds().y : 0.0f);
  if (c.rectTransform) return c.rectTransform->rect().height();
  return 0.0f;
}
// The unscaled width times the local x scale: 40 at scale 1.5 gives 60. Scales of parent objects
// are not included.
float GetWidthScaled(Node* node) { return GetWidth(node) * Node_Scale::GetScale(node); }
float GetHeightScaled(Node* node) { return GetHeight(node) * Node_Scale::GetScale(node); }
}  // namespace Node_Size

}  // namespace Corvel
